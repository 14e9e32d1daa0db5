# Reference values for engine/analysis/statistics/gapfill/markov_transition_matrix_test.cpp:
# the first deviates u' = 0.998 u + 0.001 that the sampler draws from the
# seed -7 with the minimal standard generator (ran0), all in 32-bit floats,
# and the values they give inside state 40 of a column from 0 to 100 (edges
# 40 and 41) when the current state passes to state 40 with probability 1.
# /usr/bin/python3 markov_sampler.py
import numpy as np

MASK, IA, IM, IQ, IR = 123459876, 16807, 2147483647, 127773, 2836


def ran0(state):
    t = state ^ MASK
    k = (abs(t) // IQ) * (1 if t >= 0 else -1)
    t = IA * (t - k * IQ) - IR * k
    if t < 0:
        t += IM
    return np.float32(t * (1.0 / IM)), t ^ MASK


state = -7
for _ in range(3):
    u, state = ran0(state)
    v = np.float32(np.float32(u * np.float32(0.998)) + np.float32(0.001))
    print(repr(float(v)), repr(float(np.float32(40.0) + np.float32(1.0) * v)), "state", state)
