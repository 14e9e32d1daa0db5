# Reference lines of the regression-by-sector test (vizadiva_regression_by_sector_test.cpp):
# the major axis of each sector's points as R's first principal component
# (prcomp), its intercept through the means and its R2 against the fitted
# line. Sector 0 rises with noise, sector 1 falls with noise.
# Run: Rscript regression_by_sector.R
i <- 0:29
sectors <- list(
  list(x = 3 + 0.5 * i, y = 1.1 * (3 + 0.5 * i) + 0.4 + 0.3 * sin(1.3 * i)),
  list(x = 4 + 0.25 * i, y = 10 - 0.7 * (4 + 0.25 * i) + 0.2 * cos(0.7 * i))
)
for (s in sectors) {
  rotation <- prcomp(cbind(s$x, s$y))$rotation[, 1]
  slope <- rotation[2] / rotation[1]
  intercept <- mean(s$y) - slope * mean(s$x)
  r2 <- 1 - sum((s$y - (slope * s$x + intercept))^2) / sum((s$y - mean(s$y))^2)
  cat(sprintf("{%.7gf, %.7gf, %.7gf},\n", slope, intercept, r2))
}
