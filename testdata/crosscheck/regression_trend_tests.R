# Reference values from R for the same tables: Rscript regression_trend_tests.R
options(digits = 12)
f32 <- function(v) as.numeric(sprintf("%.9g", v))  # the floats the tests pass
years <- 2001:2012
rising <- c(5.1, 5.3, 4.9, 5.6, 5.4, 5.8, 5.5, 6.0, 5.7, 6.1, 5.9, 6.3)
x <- c(1.5, 2.0, 3.2, 4.1, 5.0, 6.3); y <- c(2.9, 4.2, 6.1, 8.4, 9.8, 12.9)
fit <- summary(lm(y ~ 0 + x))
cat("origin slope", coef(fit)[1, 1], "se", coef(fit)[1, 2], "sigma", fit$sigma, "\n")
fit <- summary(lm(rising ~ years))
cat("rising slope", coef(fit)[2, 1], "se", coef(fit)[2, 2], "p%", 100 * (1 - coef(fit)[2, 4]), "\n")
pc <- prcomp(cbind(years, rising))
cat("major axis slope", pc$rotation[2, 1] / pc$rotation[1, 1], "\n")
for (y in list(c(1.2, 0.8, 1.9, 2.4, 2.1), c(1.2, 0.8, 1.9, 2.4, 2.1, 3.0, 2.8),
               c(2.0, 1.1, 3.5, 0.4, 2.2, 5.0, 4.1, 1.7, 6.3, 5.9))) {
  r <- cor.test(seq_along(y), y, method = "kendall", exact = TRUE)
  cat("kendall n", length(y), "significance", 100 * (1 - r$p.value), "\n")
}
a <- c(5.1, 5.3, 4.9, 5.6, 5.4, 5.8); b <- c(5.5, 6.0, 5.7, 6.1, 5.9, 6.3, 6.4)
r <- t.test(f32(a), f32(b), var.equal = TRUE)
cat("t", r$statistic, "p%", 100 * r$p.value, "\n")
cat("pbeta", pbeta(0.3, 0.5, 0.5), pbeta(0.8, 4.5, 0.5), pbeta(0.99, 178, 1.5), "\n")
cat("pf", 100 * pf(0.5, 3, 5), 100 * pf(2, 3, 10), 100 * pf(7.5, 3, 356), "\n")
