# Reference figures of the MCP method tests (mcp_methods_test.cpp): the
# least-squares line (lm), the total-least-squares line with intercept (the
# major axis of the covariance matrix, eigen) and through the origin (the
# slope that minimises the perpendicular distances, optimize), and the
# variance-ratio line, of 60 pairs.
i <- 0:59
x <- 2 + ((7 * i) %% 29) / 2.5
y <- 0.8 * x + 0.9 + (((11 * i) %% 13) - 6) / 5
r2 <- function(pred) 1 - sum((y - pred)^2) / sum((y - mean(y))^2)

fit <- lm(y ~ x)
cat(sprintf("LLS slope %.7f intercept %.7f R2 %.7f\n", coef(fit)[2], coef(fit)[1], summary(fit)$r.squared))
origin <- lm(y ~ 0 + x)
cat(sprintf("LLS0 slope %.7f R2 %.7f\n", coef(origin)[1], r2(coef(origin)[1] * x)))

v <- eigen(cov(cbind(x, y)))$vectors[, 1]
tls <- v[2] / v[1]
cat(sprintf("TLS slope %.7f intercept %.7f R2 %.7f\n", tls, mean(y) - tls * mean(x), r2(tls * x + mean(y) - tls * mean(x))))
perp <- function(b) sum((y - b * x)^2) / (1 + b^2)
tls0 <- optimize(perp, c(0, 5), tol = 1e-12)$minimum
cat(sprintf("TLS0 slope %.7f R2 %.7f\n", tls0, r2(tls0 * x)))

vr <- sd(y) / sd(x)
cat(sprintf("VR slope %.7f intercept %.7f R2 %.7f\n", vr, mean(y) - vr * mean(x), r2(vr * x + mean(y) - vr * mean(x))))
