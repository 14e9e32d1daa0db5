# Lag-1 autocorrelation of the TI residuals of the normal turbulence model
# table for normal_turbulence_model_test.cpp. The 96 ten-minute steps are
# fewer than a slot needs, so every slot is fitted from all of them: the
# modelled mean is the per-bin mean TI (bins of 2 m/s, edges 2 to 10)
# interpolated between bin centres, held at the end values. Step 10 has no
# speed and takes no part.
t <- 0:95
v <- 6 + 3.5 * sin(0.37 * t)
ti <- 0.05 + 0.35 / v + 0.015 * sin(1.7 * t + 0.4)
keep <- t != 10
v <- v[keep]; ti <- ti[keep]
edges <- c(2, 4, 6, 8, 10)
bin <- findInterval(v, edges)
centres <- (head(edges, -1) + tail(edges, -1)) / 2
means <- sapply(1:4, function(k) mean(ti[bin == k]))
modelled <- approx(centres, means, xout = v, rule = 2)$y
r <- ti - modelled
cat(sprintf("%.10f\n", acf(r, lag.max = 1, plot = FALSE)$acf[2]))
cat(sprintf("%.10f\n", mean(ti)))
