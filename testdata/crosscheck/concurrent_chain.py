#!/usr/bin/python3
# Reference figures of concurrency across datasets on the ten-minute mast
# testdata/generic/mast_10min_demo.csv beside an hourly dataset of its last
# day (mast_hourly_part.csv, or mast_hourly_profile.csv with three heights
# and their standard deviations): one chain of steps for every dataset, on
# the grid of the first dataset of the workbook, the steps of the
# workbook's record at which every primary speed holds a value; each column
# is read on that grid, a coarser one's value held through its step, a finer
# one's steps averaged over the coarse step (the mast's record is whole in
# every hour the datasets share). Counts per 1 m/s bin from 0.5 m/s, lower
# end in, upper end out. (app/profiles_of_one_concurrent_chain_test.cpp,
# app/counts_within_their_dataset_test.cpp)
# Run: /usr/bin/python3 concurrent_chain.py
import os

import numpy as np
import pandas as pd

HERE = os.path.join(os.path.dirname(__file__), "..", "generic")
TEN_MINUTES = pd.Timedelta(minutes=10)
HOUR = pd.Timedelta(hours=1)


def read(name):
    frame = pd.read_csv(os.path.join(HERE, name), encoding="utf-8-sig")
    frame.index = pd.to_datetime(frame.pop("Timestamp"), format="%d/%m/%y %H:%M")
    return frame.astype("float32")


def on_grid(series, own_step, grid):
    """The column on the grid's stamps: held through its own step, or the
    mean of its steps within the grid's step."""
    if own_step == grid.freq:
        return series.reindex(grid)
    if own_step > grid.freq:
        return series.reindex(grid.floor(own_step)).set_axis(grid)
    return series.resample(grid.freq).mean().reindex(grid)


def chain(datasets, first, minimum=None):
    """The stamps of the first dataset's grid over the workbook's record at
    which every dataset's primary speed holds a value (at or above the
    minimum when given)."""
    start = min(frame.index[0] for frame, _ in datasets)
    end = max(frame.index[-1] + step for frame, step in datasets)
    step = datasets[first][1]
    grid = pd.date_range(datasets[first][0].index[0], end - step, freq=step)
    grid = grid[grid >= start]
    keep = np.ones(len(grid), dtype=bool)
    for frame, own in datasets:
        speed = on_grid(frame["Spd80mN"], own, grid)
        keep &= speed.notna().to_numpy()
        if minimum is not None:
            keep &= (speed >= minimum).to_numpy()
    return grid[keep]


def bins(values):
    edges = np.arange(0.5, np.ceil(values.max()) + 1.0, 1.0)
    counts, _ = np.histogram(values, edges)
    return {float(edges[i]): int(counts[i]) for i in range(len(counts)) if counts[i]}


mast = read("mast_10min_demo.csv")
part = read("mast_hourly_part.csv")
profile = read("mast_hourly_profile.csv")

for name, order in (("the mast first", (0, 1)), ("the hourly dataset first", (1, 0))):
    datasets = [(mast, TEN_MINUTES), (part, HOUR)]
    datasets = [datasets[i] for i in order]
    steps = chain(datasets, 0)
    print("%s: %d steps of %s, %s to %s" % (name, len(steps), steps.freq, steps[0], steps[-1]))
    for label, (frame, own) in (("mast", (mast, TEN_MINUTES)), ("hourly", (part, HOUR))):
        speed = on_grid(frame["Spd80mN"], own, steps)
        print("  %s Spd80mN: count %d mean %.4f bins %s" % (label, speed.count(), speed.mean(), bins(speed)))
        month = pd.date_range("2016-01-01", "2016-02-01", freq=steps.freq, inclusive="left")
        year = pd.date_range("2016-01-01", "2017-01-01", freq=steps.freq, inclusive="left")
        record = pd.date_range(frame.index[0].floor(steps.freq), frame.index[-1] + own - pd.Timedelta(1),
                               freq=steps.freq)
        print("    coverage of January %.1f %%, of the twelve months %.1f %%, of its record %.1f %% (%d steps)" %
              (100.0 * speed.count() / len(month), 100.0 * speed.count() / len(year),
               100.0 * speed.count() / len(record), len(record)))
    for minimum in (3.0, 12.0):
        datasets_profile = [(mast, TEN_MINUTES), (profile, HOUR)]
        datasets_profile = [datasets_profile[i] for i in order]
        print("  primary speeds at or above %.0f m/s with the profile dataset: %d steps" %
              (minimum, len(chain(datasets_profile, 0, minimum))))

# The diurnal profile of both primary speeds on the one chain: the steps
# and the mean of each hour of the day.
for name, order in (("the mast first", (0, 1)), ("the hourly dataset first", (1, 0))):
    datasets = [(mast, TEN_MINUTES), (part, HOUR)]
    datasets = [datasets[i] for i in order]
    steps = chain(datasets, 0)
    for label, (frame, own) in (("mast", (mast, TEN_MINUTES)), ("hourly", (part, HOUR))):
        speed = on_grid(frame["Spd80mN"], own, steps)
        by_hour = speed.groupby(speed.index.hour).agg(["count", "mean"])
        print("%s, %s diurnal: %s" % (name, label, ", ".join(
            "%02d:00 %d %.4f" % (hour, row["count"], row["mean"]) for hour, row in by_hour.iterrows())))

# The Wind Speed Sensor Summary of both primary speeds on the one chain:
# each row's valid points are the chain's steps at which its speed holds a
# value, its possible points the steps of the chain's grid within the period
# the two records share there.
for name, order in (("the mast first", (0, 1)), ("the hourly dataset first", (1, 0))):
    datasets = [(mast, TEN_MINUTES), (profile, HOUR)]
    datasets = [datasets[i] for i in order]
    steps = chain(datasets, 0)
    start = max(frame.index[0].floor(steps.freq) for frame, _ in datasets)
    end = min((frame.index[-1] + own).ceil(steps.freq) for frame, own in datasets)
    possible = len(pd.date_range(start, end, freq=steps.freq, inclusive="left"))
    for label, (frame, own) in (("mast", (mast, TEN_MINUTES)), ("hourly", (profile, HOUR))):
        speed = on_grid(frame["Spd80mN"], own, steps)
        print("%s, %s sensor summary: valid %d, possible %d, mean %.4f" %
              (name, label, speed.count(), possible, speed.mean()))
