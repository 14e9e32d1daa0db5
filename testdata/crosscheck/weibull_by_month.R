#!/usr/bin/Rscript
# Reference values of the Weibull-parameters-by-month test
# (weibull_parameters_by_sensor_and_month_test.cpp): one day's mean speed
# a day from January to March 2020, each month drawn from its own Weibull
# distribution and fitted by maximum likelihood with fitdistrplus.
# Run: Rscript weibull_by_month.R
suppressMessages(library(fitdistrplus))
set.seed(12112)
months <- list(c(31, 2.2, 8.0), c(29, 1.8, 6.5), c(31, 2.6, 9.5))
all <- c()
for (m in months) {
  x <- round(rweibull(m[1], shape = m[2], scale = m[3]), 2)
  all <- c(all, x)
  fit <- fitdist(x, "weibull")
  cat(sprintf("%.2ff, ", x), "\n")
  cat(sprintf("k %.7f A %.7f mean %.7f\n", fit$estimate["shape"], fit$estimate["scale"], mean(x)))
}
fit <- fitdist(all, "weibull")
cat(sprintf("all: k %.7f A %.7f\n", fit$estimate["shape"], fit$estimate["scale"]))
