# Reference values of the correlation-by-sector test (correlation_by_sector_test.cpp):
# two speed columns A and B and a direction on 40 ten-minute steps; the
# direction is missing at the last step. R2 of cor() over all steps ("All
# data") and over the steps with a direction ("All sectors").
# Run: Rscript correlation_by_sector.R
options(digits = 9)
a <- c((0:19) %% 10 + 2, rep(1:5, 2), 1:4, 1:5, 5)
b <- c(2 * a[1:20] + 1, (a[21:30] - 3)^2, a[31:34], rep(7, 5), 100)
cat("all data", cor(a, b)^2, "\n")
cat("all sectors", cor(a[1:39], b[1:39])^2, "\n")
