#!/usr/bin/Rscript
# Reference values of the wind-speed statistics for synthesis test
# (vizadiva_wind_speed_stats_for_synthesis_test.cpp): ten-minute speeds on
# 1 and 2 January and on 1 March 2021, every value exact in 32-bit floats,
#   January step i (0 to 287): max(2, 1 + (53 i mod 97) / 8 + (i mod 144) / 64)
#   March step i (0 to 143):   max(5, 3 + (29 i mod 89) / 8 + i / 32)
# (the floors tie the lowest values, so that no value lies below the
# maximum-likelihood fit's low-value threshold), fitted by maximum
# likelihood with fitdistrplus (its optimiser's tolerance tightened, so
# that the shape is the likelihood's root to 1e-7), with the lag-6 (one
# hour) autocorrelation of acf and the means of two hours of January.
# Run: Rscript wind_speed_stats_for_synthesis.R
suppressMessages(library(fitdistrplus))
i <- 0:287
january <- pmax(2, 1 + ((53 * i) %% 97) / 8 + (i %% 144) / 64)
j <- 0:143
march <- pmax(5, 3 + ((29 * j) %% 89) / 8 + j / 32)
for (m in list(list("january", january), list("march", march))) {
  x <- m[[2]]
  fit <- fitdist(x, "weibull", control = list(reltol = 1e-14))
  r <- acf(x, lag.max = 6, plot = FALSE)$acf[7]
  cat(sprintf("%s n %d k %.7f acf6 %.7f\n", m[[1]], length(x), fit$estimate["shape"], r))
}
hour <- (i %% 144) %/% 6
for (h in c(0, 13)) {
  x <- january[hour == h]
  cat(sprintf("january hour %d n %d mean %.7f sd %.7f min %.4f max %.4f\n", h, length(x), mean(x), sd(x), min(x), max(x)))
}
