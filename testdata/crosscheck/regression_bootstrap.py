# Reference values for engine/analysis/statistics/comparisons/vizadiva_regression_bootstrap_test.cpp:
# the first resamples of the bootstrap, drawn with the published minimal
# standard generator (Park and Miller, in the masked form known as ran0)
# from the state -394, and the least-squares line of the first resample.
# Run with a Python that has NumPy and SciPy:
# /usr/bin/python3 regression_bootstrap.py
import numpy as np
from scipy import stats

MASK, IA, IM, IQ, IR = 123459876, 16807, 2147483647, 127773, 2836


def ran0(state):
    # Returns (deviate as a 32-bit float, new state); 32-bit signed ints.
    t = state ^ MASK
    k = (abs(t) // IQ) * (1 if t >= 0 else -1)  # toward zero
    t = IA * (t - k * IQ) - IR * k
    if t < 0:
        t += IM
    return np.float32(t * (1.0 / IM)), t ^ MASK


def random_integer(lo, hi, state):
    while True:
        u, state = ran0(state)
        r = lo + int(np.float32(u * np.float32(hi - lo + 1)))
        if r <= hi:
            return r, state


x = np.array([1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0], dtype=np.float32)
y = np.array([2.1, 3.9, 6.2, 7.8, 10.1, 11.7, 14.4], dtype=np.float32)
state = -394
draws = []
for _ in range(100):
    indices = []
    for _ in range(len(x)):
        i, state = random_integer(0, len(x) - 1, state)
        indices.append(i)
    draws.append(indices)
print("# resample indices: first, second, last")
print(draws[0])
print(draws[1])
print(draws[99])
fit = stats.linregress(x[draws[0]].astype(float), y[draws[0]].astype(float))
print("# first resample: slope intercept r2")
print(repr(fit.slope), repr(fit.intercept), repr(fit.rvalue ** 2))
