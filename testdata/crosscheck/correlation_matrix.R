# Reference values of the correlation-matrix test (correlation_matrix_test.cpp):
# 50 ten-minute steps of a mast speed W and a second site's speed L that
# misses every tenth value from the fourth on. R2 of cor() over the pairs.
# Run: Rscript correlation_matrix.R
options(digits = 9)
i <- 0:49
w <- 5 + i %% 7
l <- w + ((i * 3) %% 5 - 2) * 0.5
keep <- i %% 10 != 3
cat("pairs", sum(keep), "r2", cor(w[keep], l[keep])^2, "\n")
