# Maximum-likelihood Weibull fits of the two test samples of
# weibull_fits_test.cpp by fitdistrplus (and MASS, which agrees).
# Run: Rscript weibull_fits.R
suppressMessages({library(MASS); library(fitdistrplus)})
quantiles <- c(1.083, 5.547, 8.569, 1.753, 5.719, 8.778, 2.199, 5.889, 8.995, 2.557, 6.058, 9.221, 2.866,
  6.228, 9.458, 3.142, 6.397, 9.708, 3.395, 6.566, 9.974, 3.631, 6.736, 10.259, 3.853, 6.907,
  10.568, 4.065, 7.080, 10.908, 4.268, 7.254, 11.287, 4.464, 7.431, 11.723, 4.654, 7.611, 12.240,
  4.839, 7.793, 12.890, 5.021, 7.980, 13.804, 5.199, 8.171, 15.540, 5.374, 8.367)
draws <- c(1.46, 8.30, 4.70, 7.53, 14.29, 5.59, 5.25, 1.41, 3.28, 5.24, 7.01, 8.66, 4.22, 1.34, 3.45,
  10.89, 2.81, 4.82, 11.60, 0.75, 6.18, 12.40, 2.95, 5.68, 10.87, 2.07, 5.45, 7.88, 6.90, 4.96, 2.73,
  5.16, 4.15, 5.04, 4.09, 9.24, 8.13, 3.66, 5.91, 3.34)
for (x in list(quantiles, draws)) {
  f <- fitdist(x, "weibull", control = list(reltol = 1e-14))
  m <- fitdistr(x, "weibull", control = list(reltol = 1e-14))
  cat(sprintf("%.10f %.10f | %.10f %.10f\n", f$estimate["shape"], f$estimate["scale"],
              m$estimate["shape"], m$estimate["scale"]))
}
