# Reference values of the annual-means test (annual_means_caboodle_test.cpp):
# annual means of 2010 to 2021 rising by 0.1 a year with small noise, the
# year 2015 blanked for too little coverage, and a flat noisy series.
# Run: Rscript annual_means_caboodle.R
options(digits = 9)
years <- 2010:2021
noise <- c(0.03, -0.02, 0.04, -0.05, 0.01, -0.03, 0.02, 0.05, -0.04, 0.0, 0.03, -0.01)
rising <- 6 + 0.1 * (0:11) + noise
keep <- years != 2015
cat("rising slope", coef(lm(rising[keep] ~ years[keep]))[2],
    "kendall p", cor.test(years[keep], rising[keep], method = "kendall")$p.value, "\n")
flat <- 6 + c(0.2, -0.1, 0.15, -0.2, 0.05, 0.1, -0.15, 0.2, -0.05, -0.1, 0.1, -0.2)
cat("flat slope p", summary(lm(flat ~ years))$coefficients[2, 4],
    "kendall p", cor.test(years, flat, method = "kendall", exact = FALSE)$p.value, "\n")
