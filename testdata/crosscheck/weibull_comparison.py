#!/usr/bin/python3
# Reference values of the Weibull comparison test (weibull_comparison_test.cpp):
# the mean speed A Γ(1 + 1/k) and power density 0.6125 A³ Γ(1 + 3/k) of
# the four fits of the sample of weibull_fits.py (their k and A are that
# script's), the chance of a speed above the observed mean, and the observed
# figures of the sample. Run: /usr/bin/python3 weibull_comparison.py
import contextlib
import io

import numpy as np
from scipy import special

with contextlib.redirect_stdout(io.StringIO()):  # the other script prints its own figures
    from weibull_fits import QUANTILES

FITS = {  # method: (k, A), as weibull_fits_test.cpp holds them
    "maximum likelihood": (2.3323350522, 7.9960040498),
    "least squares": (2.300060576025289, 7.999988787809557),
    "ZIdP": (2.253955307568429, 7.921177727481385),
    "Layoutra": (2.3299873087090393, 7.990868240826288),
}
x = QUANTILES.astype(np.float64)
mean = x.mean()
print("observed mean %.7f above %.7f power %.7f" % (mean, np.count_nonzero(x > mean) / len(x),
                                                     (0.6125 * x ** 3).mean()))
for name, (k, a) in FITS.items():
    print("%s: mean %.7f power %.7f above-mean %.7f" % (name, a * special.gamma(1 + 1 / k),
                                                        0.6125 * a ** 3 * special.gamma(1 + 3 / k),
                                                        np.exp(-(mean / a) ** k)))
