#!/usr/bin/python3
"""The model's rules on a workbook small enough to count by hand: two hours
of a ten-minute mast and three hours of an hourly reference."""

import os
import re
import sys
import tempfile
import unittest

import numpy as np
import pandas as pd

# The source tree gets no compiled copies of the modules.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import air_density_figures as adf  # noqa: E402
import bin_edges as be  # noqa: E402
import comparison_figures as cf  # noqa: E402
import correlation_figures as correlation  # noqa: E402
import extreme_winds_figures as extreme  # noqa: E402
import histogram_figures as histogram  # noqa: E402
import in_situ_figures as in_situ  # noqa: E402
import inflow_angle_figures as inflow  # noqa: E402
import judge  # noqa: E402
import long_term_figures as lt  # noqa: E402
import power_curve_validity_figures as pcv  # noqa: E402
import shear_breakdown_figures as shear_breakdown  # noqa: E402
import shear_figures as shear  # noqa: E402
import tables_figures  # noqa: E402
import selection_model as sm  # noqa: E402
import tower_distortion_figures as tower  # noqa: E402
import turbine_spacing_figures as spacing  # noqa: E402
import turbulence_breakdown_figures as turbulence_breakdown  # noqa: E402
import turbulence_figures as turbulence  # noqa: E402
import veer_figures as veer  # noqa: E402
import wind_rose_figures as rose  # noqa: E402

MAST = """Timestamp,Spd,T
01/03/19 00:00,4,1
01/03/19 00:10,6,1
01/03/19 00:20,,1
01/03/19 00:30,,1
01/03/19 00:40,,1
01/03/19 00:50,8,1
01/03/19 01:00,10,2
01/03/19 01:10,10,2
01/03/19 01:20,,2
01/03/19 01:30,,2
01/03/19 01:40,,2
01/03/19 01:50,,2
"""
# The first hour holds three readings of six (half missing: kept), the
# second two (more than half missing: none).
REFERENCE = """Timestamp,Spd
01/03/19 00:00,5
01/03/19 01:00,9
01/03/19 02:00,7
"""
FLAGS = """dataset,column,flag,first,last
mast,Spd,Suspect,0,1
"""


class SelectionModel(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        for name, text in (("mast.csv", MAST), ("ref.csv", REFERENCE), ("flags.csv", FLAGS)):
            with open(os.path.join(cls.folder.name, name), "w") as f:
                f.write(text)
        cls.wb = cls.fresh_workbook()

    @classmethod
    def fresh_workbook(cls):
        """The fixture's workbook with nothing read on another grid yet (a
        test that changes a dataset's flags reads its frames anew)."""
        return sm.Workbook(cls.folder.name, [("mast", "mast.csv"), ("ref", "ref.csv")])

    def test_a_coarser_step_is_the_mean_of_at_least_half_its_steps(self):
        hours = self.wb.datasets["ref"].index[:2]
        means = self.wb.resampled(self.wb.datasets["mast"], "Spd", 60, hours)
        self.assertAlmostEqual(means[0], 6.0)
        self.assertTrue(np.isnan(means[1]))

    def test_a_finer_step_holds_the_value_of_its_coarser_step(self):
        steps = self.wb.datasets["mast"].index
        values = self.wb.resampled(self.wb.datasets["ref"], "Spd", 10, steps)
        self.assertEqual(list(values), [5.0] * 6 + [9.0] * 6)

    def test_a_condition_read_on_the_hourly_grid_counts_the_mast_in_hours(self):
        selection = {"conditions": [{"dataset": "ref", "column": "Spd", "from": 8.5, "to": 9.5}], "grid": "ref"}
        # The mast read as hours: the second passes, and holds two readings
        # of six, no mean.
        self.assertEqual(list(self.wb.possible("mast", selection)), [False, True])
        self.assertEqual(int(self.wb.valid("mast", "Spd", selection).sum()), 0)
        # The flag tables count the mast's own steps of the hour.
        self.assertEqual(list(self.wb.possible_on_own_grid("mast", selection)), [False] * 6 + [True] * 6)

    def test_an_hour_passes_where_more_than_half_of_its_steps_pass(self):
        # 4, 6, 8 pass 3.5-8.5 in the first hour (three of six); 10, 10 not.
        selection = {"conditions": [{"dataset": "mast", "column": "Spd", "from": 3.5, "to": 8.5}], "grid": "mast"}
        self.assertEqual(list(self.wb.possible_on_own_grid("ref", selection)), [True, False, False])
        # Counted on the mast's grid the reference's hours are read in
        # ten-minute steps: the three that pass.
        self.assertEqual(list(np.flatnonzero(self.wb.possible("ref", selection))), [0, 1, 5])
        self.assertEqual(int(self.wb.valid("ref", "Spd", selection).sum()), 3)
        selection["conditions"][0]["to"] = 5.5
        self.assertEqual(list(self.wb.possible_on_own_grid("ref", selection)), [False, False, False])

    def test_flags_take_steps_out_of_the_valid_ones_alone(self):
        for flags, valid in (({"selected": [sm.UNFLAGGED]}, 3), ({"selected": ["Suspect"]}, 2),
                             ({"selected": ["Suspect", sm.UNFLAGGED]}, 5), ({"selected": ["None such"]}, 0)):
            selection = {"flags": flags}
            self.assertEqual(int(self.wb.possible("mast", selection).sum()), 12, flags)
            self.assertEqual(int(self.wb.valid("mast", "Spd", selection).sum()), valid, flags)
        self.assertEqual(int(self.wb.flagged("mast", "Spd", "Suspect", {}).sum()), 2)

    def test_a_period_keeps_the_steps_it_touches(self):
        selection = {"period": {"from": "2019-03-01T00:50:00", "to": "2019-03-01T01:20:00"}}
        self.assertEqual(int(self.wb.possible("mast", selection).sum()), 3)
        # It starts inside the first hour and ends inside the second.
        self.assertEqual(list(self.wb.possible("ref", selection)), [True, True, False])
        selection = {"period": {"from": "2019-03-01T00:55:00", "to": "2019-03-01T01:05:00"}}
        self.assertEqual(list(np.flatnonzero(self.wb.possible("mast", selection))), [5, 6])

    def test_a_period_selects_its_part_of_a_record_or_itself_where_it_takes_none_of_it(self):
        start, end = sm.pd.Timestamp("2019-01-01"), sm.pd.Timestamp("2020-01-01")
        cases = [(None, (start, end)),
                 (("2018-12-15", "2019-01-10"), (start, sm.pd.Timestamp("2019-01-10"))),
                 (("2018-12-15", "2018-12-27"), (sm.pd.Timestamp("2018-12-15"), sm.pd.Timestamp("2018-12-27")))]
        for period, selected in cases:
            selection = {"period": {"from": period[0], "to": period[1]}} if period else {}
            self.assertEqual(sm.selected_range(selection, start, end), selected, period)

    def test_a_condition_takes_its_lower_limit_in_and_its_upper_out(self):
        selection = {"conditions": [{"dataset": "ref", "column": "Spd", "from": 5.0, "to": 9.0}]}
        # 5 in, 9 out, 7 in.
        self.assertEqual(list(self.wb.possible("ref", selection)), [True, False, True])

    def test_a_flagged_reading_of_a_condition_selects_no_step(self):
        # The mast's first two speeds carry "Suspect": unflagged data alone
        # leave them out of the temperature's valid steps too.
        selection = {"conditions": [{"dataset": "mast", "column": "Spd", "from": 3.0, "to": 11.0}],
                     "flags": {"selected": [sm.UNFLAGGED]}}
        self.assertEqual(list(np.flatnonzero(self.wb.possible("mast", selection))), [0, 1, 5, 6, 7])
        self.assertEqual(list(np.flatnonzero(self.wb.valid("mast", "T", selection))), [5, 6, 7])

    def test_under_a_condition_on_a_coarser_grid_a_column_is_read_as_its_hours(self):
        # The first hour 6.0 (4, 6, 8), the second none (two readings of six);
        # the reference's 5 and 9 pass 4.5-9.5, its third hour lies past the
        # mast's record.
        selection = {"conditions": [{"dataset": "ref", "column": "Spd", "from": 4.5, "to": 9.5}], "grid": "ref"}
        times, values = self.wb.read_on_selection_grid("mast", "Spd", selection)
        self.assertEqual([str(t) for t in times], ["2019-03-01 00:00:00"])
        self.assertEqual(list(values), [6.0])
        self.assertFalse(self.wb.reads_on_another_grid("mast", {"grid": "ref"}))

    def test_two_columns_pair_on_the_steps_both_hold_on_the_selection_s_grid(self):
        model = judge.Judge(self.wb, [{"id": i, "name": i, "columns": [{"id": "Spd", "label": "Spd"}, {"id": "T", "label": "T"}]}
                                      for i in ("mast", "ref")])
        hourly = {"name": "hourly", "conditions": [{"dataset": "ref", "column": "Spd", "from": 4.5, "to": 9.5}],
                  "grid": "ref"}
        whole = {"name": "whole"}

        def table(columns, figure, cells, ends=("0 to 1", "1 to 2")):
            return {"kind": "Histogram", "source": "window", "window": 518, "grid": 4714, "choice": "",
                    "columns": columns, "rows": ["0 to 5", "5 to 10", "All"],
                    "headings": [f"{columns[1]} ({figure}) {b}" for b in list(ends) + ["All"]], "cells": cells}
        # Bins set 5 wide from 0 for the speed, 1 wide from 0 for the
        # temperature, each axis ending at the first whole step at or past
        # its greatest value. On its own grid the mast's speed and
        # temperature pair at five steps ((4, 1), (6, 1), (8, 1), (10, 2),
        # (10, 2)), the last bins holding their upper ends; in hours at one,
        # (6, 1), the second hour holding no speed: one temperature bin, 0
        # to 1, holding 1. An end between two bins is the upper one's.
        own = [["0", "1", "1"], ["0", "4", "4"], ["0", "5", "5"]]
        hours = [["0", "0"], ["1", "1"], ["1", "1"]]
        shares = [["0.000", "0.000"], ["100.000", "100.000"], ["100.000", "100.000"]]
        both = ["mast~Spd", "mast~T"]
        one = ("0 to 1",)
        for selection, shown, differences in (
                (whole, table(both, "Occurrences", own), 0), (hourly, table(both, "Occurrences", hours, one), 0),
                (hourly, table(both, "Occurrences", [r[1:] for r in own], one), 6),
                # One bin shown from 0, which no setting lays out over the
                # temperatures 1 .. 2: judged in the automatic bins (20 of
                # 0.05 from 1), their number and first end differ too.
                (whole, table(both, "Occurrences", hours, one), 8),
                (hourly, table(both, "Frequency (%)", shares, one), 0)):
            with self.subTest(selection=selection["name"], shown=shown["cells"]):
                model.differences, model.unjudged = [], []
                model.window_Histogram(selection, shown)
                self.assertEqual((len(model.differences), model.unjudged), (differences, []))
        # The mast's hour (6) pairs with the reference's (5) on the grid the
        # selection names; with none named, on the grid of the first of the
        # two datasets: the mast's five valid steps, each with its hour's
        # reference speed (5, 5, 5, 9, 9), in bins 3 wide from 4. A pair in
        # no bin of either column is in no total and no frequency's whole:
        # the reference's 5s where its bins start at 6.
        # (The reference read on the mast's grid anew: another test flags it
        # for a while.)
        model.wb = self.fresh_workbook()

        def of_two(figure, ends, cells):
            return dict(table(["mast~Spd", "ref~Spd"], figure, cells),
                        headings=[f"ref~Spd ({figure}) {b}" for b in ends + ["All"]])
        paired = [["0", "0"], ["1", "1"], ["1", "1"]]
        on_the_mast = [["1", "0", "1"], ["2", "2", "4"], ["3", "2", "5"]]
        for selection, shown, differences in (
                (hourly, of_two("Occurrences", ["4 to 7"], paired), 0),
                (whole, of_two("Occurrences", ["4 to 7", "7 to 10"], on_the_mast), 0),
                (whole, of_two("Occurrences", ["4 to 7", "7 to 10"], [["0", "0", "0"], ["1", "0", "1"],
                                                                       ["1", "0", "1"]]), 8),
                (whole, of_two("Frequency (%)", ["6 to 9"], shares), 0)):
            with self.subTest(selection=selection["name"], shown=shown["cells"]):
                model.differences, model.unjudged = [], []
                model.window_Histogram(selection, shown)
                self.assertEqual((len(model.differences), model.unjudged), (differences, []))

    def test_a_column_of_no_value_brings_the_range_of_its_distribution_down_to_0(self):
        # In the reference's third hour the mast has no step: its least and
        # greatest value are 0, the range 0 .. 7, 56 bins of 0.125, the
        # reference's 7 in the last. Laid out over 7 alone (3.5 .. 10.5)
        # every end and the number of bins would differ. (The comparison's
        # histogram: no bin setting of its own lays out these bins.)
        model = judge.Judge(self.wb, [{"id": i, "name": i, "columns": [{"id": "Spd", "label": "Spd"}]}
                                      for i in ("mast", "ref")])
        selection = {"name": "third hour", "period": {"from": "2019-03-01T02:00:00", "to": "2019-03-01T03:00:00"}}
        cells = [[f"{k / 8:.3f}", f"{(k + 1) / 8:.3f}", "0", "", str(int(k == 55)), f"{100.0 * (k == 55):.3f}"]
                 for k in range(56)] + [["All bins", "All bins", "0", "", "1", "100.000"]]
        table = {"kind": "RSD Comparison", "source": "window", "window": 519, "grid": 4238, "choice": "",
                 "columns": ["mast~Spd", "ref~Spd"], "rows": [str(r + 1) for r in range(len(cells))], "cells": cells,
                 "headings": ["Bin Endpoints (m/s) Lower", "Bin Endpoints (m/s) Upper", "mast~Spd Occurrences",
                              "mast~Spd Frequency (%)", "ref~Spd Occurrences", "ref~Spd Frequency (%)"]}
        model.differences, model.unjudged = [], []
        model.rsd_histogram(selection, table)
        self.assertEqual((model.differences, model.unjudged), ([], []))
        self.assertGreater(model.judged, 4 * 56)

    def test_a_flag_resampled_onto_an_hour_needs_more_than_half_of_it(self):
        hours = self.wb.datasets["ref"].index[:2]
        mast = self.wb.datasets["mast"]
        values = self.wb.resampled(mast, "Spd", 60, hours)
        # Two of the first hour's six steps carry "Suspect": not the hour.
        self.assertEqual(list(self.wb.resampled_flags(mast, "Spd", 60, hours, values)["Suspect"]), [False, False])
        selection = {"conditions": [{"dataset": "ref", "column": "Spd", "from": 4.5, "to": 9.5}], "grid": "ref",
                     "flags": {"selected": ["Suspect"]}}
        self.assertEqual(len(self.wb.read_on_selection_grid("mast", "Spd", selection)[1]), 0)
        flags = dict(mast.flags)
        try:
            mast.flags = {"Spd": {"Suspect": np.arange(mast.n) < 4, "Icing": np.arange(mast.n) == 5}}
            resampled = self.wb.resampled_flags(mast, "Spd", 60, hours, values)
            self.assertEqual(list(resampled["Suspect"]), [True, False])
            # The valid steps without a flag left out cover a third of the
            # hour: it carries the flag, and its mean is of all three values.
            self.assertEqual(list(resampled["Icing"]), [True, False])
            self.assertEqual(list(self.wb.resampled(mast, "Spd", 60, hours[:1])), [6.0])
        finally:
            mast.flags = flags

    def test_a_finer_step_takes_the_flags_of_its_coarser_step(self):
        ref = self.wb.datasets["ref"]
        steps = self.wb.steps_on_grid("ref", "mast")
        self.assertEqual(len(steps), 18)
        flags = dict(ref.flags)
        try:
            ref.flags = {"Spd": {"Icing": np.array([False, True, False])}}
            values = self.wb.resampled(ref, "Spd", 10, steps)
            icing = self.wb.resampled_flags(ref, "Spd", 10, steps, values)["Icing"]
            self.assertEqual(list(icing), [False] * 6 + [True] * 6 + [False] * 6)
            selection = {"conditions": [{"dataset": "mast", "column": "T", "from": 0.5, "to": 2.5}], "grid": "mast"}
            # The default criterion leaves the icing hour out; the third hour
            # holds no temperature.
            self.assertEqual(list(self.wb.read_on_selection_grid("ref", "Spd", selection)[1]), [5.0] * 6)
        finally:
            ref.flags = flags

    def test_under_concurrency_across_datasets_every_dataset_is_counted_on_the_first_one_s_grid(self):
        wb = self.fresh_workbook()
        together = {"name": "together", "concurrency": True}
        self.assertEqual(wb.counted_together(together, ["ref", "mast"])["grid"], "mast")
        self.assertEqual(wb.counted_together(together, ["ref"])["grid"], "ref")
        named = dict(together, grid="ref")
        self.assertIs(wb.counted_together(named, ["ref", "mast"]), named)
        model = judge.Judge(wb, [{"id": i, "name": i, "columns": []} for i in ("mast", "ref")])
        # Read in ten-minute steps the reference's three hours are 18 steps,
        # 12 of them in the two hours the mast records too.
        self.assertEqual(int(model.shared_possible(["mast", "ref"], "ref", together).sum()), 12)
        self.assertEqual(int(model.shared_possible(["mast", "ref"], "ref", named).sum()), 2)
        # The coverage of every dataset counts each over its own record there;
        # a period counts the steps of that grid it touches (an hour of the
        # reference's own grid would count as one).
        inside = dict(together, period={"from": "2019-03-01T00:15:00", "to": "2019-03-01T00:35:00"})
        past = dict(together, period={"from": "2019-03-01T02:00:00", "to": "2019-03-01T03:00:00"})
        for selection, mast, ref, differences in ((together, "12", "18", []), (together, "12", "3", ["ref"]),
                                                   (inside, "3", "3", []), (inside, "3", "1", ["ref"]),
                                                   (past, "0", "6", [])):
            model.differences = []
            table = {"kind": "Data Coverage", "source": "window", "window": 1, "grid": 1, "choice": "",
                     "rows": ["mast", "ref"], "headings": ["Data Points Possible"], "cells": [[mast], [ref]]}
            model.window_Data_Coverage(selection, table)
            self.assertEqual([d["dataset"] for d in model.differences], differences, (selection, mast, ref))
        # The steps their speeds hold together are one chain that each
        # counts: the mast's five valid steps, each in an hour the reference
        # holds; read in hours, the one hour the mast's mean holds.
        for selection, possible, valid, differences in ((together, ("12", "18"), "5", []),
                                                        (together, ("12", "18"), "6", ["mast", "ref"]),
                                                        (named, ("2", "3"), "1", []),
                                                        (named, ("2", "3"), "2", ["mast", "ref"])):
            model.differences = []
            table = {"kind": "Data Coverage", "source": "window", "window": 1, "grid": 1, "choice": "",
                     "rows": ["mast", "ref"], "headings": ["Data Points Possible", "Data Points Valid"],
                     "cells": [[possible[0], valid], [possible[1], valid]]}
            model.window_Data_Coverage(selection, table)
            self.assertEqual([d["dataset"] for d in model.differences], differences, (selection, valid))

    def test_the_coverage_of_a_type_counts_each_dataset_s_primary_column_of_it_alone(self):
        model = judge.Judge(self.wb, [{"id": "mast", "name": "mast", "columns": [{"id": "Spd", "label": "Spd"}, {"id": "T", "label": "T"}]},
                                      {"id": "ref", "name": "ref", "columns": [{"id": "Spd", "label": "Spd"}]}])
        headings = ["Data Points Possible", "Data Points Valid", "Data Points Invalid", "Data Recovery Rate (%)"]
        # The mast's speed holds five steps of twelve, its temperature all;
        # the reference has no temperature: a blank row.
        blank = ["", "", "", ""]
        for entry, selection, mast, ref, differences in (
                ("", {}, ["12", "5", "7", "41.67"], ["3", "3", "0", "100.00"], []),
                ("list entry 'Wind Speed' choice ''", {}, ["12", "5", "7", "41.67"], ["3", "3", "0", "100.00"], []),
                ("list entry 'Temperature' choice ''", {}, ["12", "12", "0", "100.00"], blank, []),
                ("list entry 'Temperature'", {}, ["12", "5", "7", "41.67"], blank, ["mast"] * 3),
                ("list entry 'Temperature'", {}, ["12", "12", "0", "100.00"], ["3", "3", "0", "100.00"], ["ref"] * 4),
                # Under concurrency the temperature is the mast's alone.
                ("list entry 'Temperature'", {"concurrency": True}, ["12", "12", "0", "100.00"], blank, [])):
            model.differences = []
            table = {"kind": "Data Coverage", "source": "window", "window": 1, "grid": 1, "choice": entry,
                     "rows": ["mast", "ref"], "headings": headings, "cells": [mast, ref]}
            model.window_Data_Coverage(dict(selection, name="coverage"), table)
            self.assertEqual([d["dataset"] for d in model.differences], differences, (entry, mast, ref))
        # The periods of record: each dataset's columns times its steps, and
        # its steps' length in years of 365.24 days; two hours and three.
        hours = 1 / 24 / 365.24
        for mast, ref, totals, differences in ((["24", f"{2 * hours:.7f}"], ["3", f"{3 * hours:.7f}"],
                                                ["27", f"{5 * hours:.7f}"], 0),
                                               (["36", f"{2 * hours:.7f}"], ["3", f"{3 * hours / 1.01:.7f}"],
                                                ["39", f"{5 * hours:.7f}"], 3)):
            model.differences = []
            table = {"kind": "Data Coverage", "source": "window", "window": 1, "grid": 2, "choice": "",
                     "rows": ["1", "2", ""],
                     "headings": ["Dataset", "Nickname", "Period of Record", "Quantity of Data Years",
                                  "Quantity of Data Data Points"],
                     "cells": [["mast", "mast", "", mast[1], mast[0]], ["ref", "ref", "", ref[1], ref[0]],
                               ["", "", "Totals:", totals[1], totals[0]]]}
            model.window_Data_Coverage({"name": "periods"}, table)
            self.assertEqual(len(model.differences), differences, (mast, ref, totals))

    def test_statistics_by_bin_take_the_median_by_nearest_rank(self):
        # The median of 1 ... 8 is the sorted value at index 4.
        figures = tables_figures.bin_statistics(np.arange(1, 9, dtype="float32"))
        self.assertEqual((figures["count"], figures["median"], figures["min"], figures["max"]), (8, 5.0, 1.0, 8.0))
        self.assertAlmostEqual(figures["sd"], 2.449490, places=6)
        self.assertAlmostEqual(figures["se"], 2.449490 / np.sqrt(8), places=6)
        self.assertEqual(tables_figures.bin_statistics(np.array([3.0]))["sd"], 0.0)
        # The mast's speeds 4, 6, 8, 10, 10 in 24 bins of 0.25 from 4 (20
        # to 50 bins over the nice range 4 .. 10, 12 minor steps doubled):
        # each alone in the bin of its lower edge, the 10s in the last.
        model = judge.Judge(self.wb, [{"id": "mast", "name": "mast", "columns": []}])
        headings = ["Bin Endpoints (m/s) Lower", "Bin Endpoints (m/s) Upper", "Occurrences", "Mean m/s",
                    "Median m/s", "Min m/s", "Max m/s", "Std. Dev. m/s", "Std. Err. m/s"]
        held = {0: ("1", "4.000"), 8: ("1", "6.000"), 16: ("1", "8.000"), 23: ("2", "10.000")}
        right = [[f"{4 + b / 4:.2f}", f"{4 + (b + 1) / 4:.2f}"] +
                 ([held[b][0]] + [held[b][1]] * 4 + ["0.000", "0.000"] if b in held else ["0"] + [""] * 6)
                 for b in range(24)] + \
            [["All bins", "All bins", "5", "7.600", "8.000", "4.000", "10.000", "2.608", "1.166"]]
        # The median of the odd five is the third, 8.
        for changed, differences in (({}, []), ({(24, 4): "7.600"}, ["8.000"]), ({(23, 2): "1"}, ["2"])):
            cells = [[changed.get((r, c), x) for c, x in enumerate(row)] for r, row in enumerate(right)]
            model.differences = []
            table = {"kind": "Tables", "source": "window", "window": 1, "grid": 1, "choice": "",
                     "columns": ["mast~Spd", "mast~Spd"], "headings": headings, "rows": [""] * len(cells),
                     "cells": cells}
            model.statistics_by_bin({"name": "all"}, table)
            self.assertEqual([d["model"] for d in model.differences], differences)

    def test_a_comparison_pairs_an_hourly_device_on_the_reference_s_ten_minute_steps(self):
        # Read as the device, the reference's hours stand beside each of the
        # mast's valid steps: 5 for the first hour's, 9 for the second's.
        wb = self.fresh_workbook()
        x, y, _ = cf.concurrent_pairs(wb, {}, ("mast", "Spd"), ("ref", "Spd"))
        self.assertEqual(list(x), [4, 6, 8, 10, 10])
        self.assertEqual(list(y), [5, 5, 5, 9, 9])
        at_least_five = cf.with_condition({}, "mast", "Spd", 5.0, np.inf)
        self.assertEqual(len(cf.concurrent_pairs(wb, at_least_five, ("mast", "Spd"), ("ref", "Spd"))[0]), 4)
        # Of seven pairs with a direction the two most frequent sectors of
        # eight hold half; of four sectors one is dominant at the most.
        x8 = np.arange(8, dtype="float32")
        directions = np.array([0, 1, 2, 90, 91, 180, 270, np.nan], dtype="float32")
        self.assertEqual(cf.dominant_sectors(x8, x8, directions, 8)[0], [0, 2])
        self.assertEqual(cf.dominant_sectors(x8, x8, directions, 4)[0], [0])
        self.assertEqual(cf.dominant_sectors(x8, x8, directions, 8)[1:], (1.0, 5))
        slope, offset, r2 = cf.line(np.array([1.0, 2.0, 3.0]), np.array([3.0, 5.0, 7.0]))
        self.assertEqual((round(slope, 9), round(offset, 9), round(r2, 9)), (2.0, 1.0, 1.0))
        self.assertEqual(cf.line(np.array([1.0]), np.array([3.0])), (None, None, None))
        # A device's speed held over the reference's steps: a line, r² 0.
        self.assertEqual(cf.line(np.array([1.0, 2.0, 3.0]), np.array([4.0, 4.0, 4.0]))[1:], (4.0, 0.0))

    def test_a_device_s_availability_is_of_its_own_hours_in_the_common_period(self):
        # The mast's first hour averages 6 (4, 6, 8: half of it), its second
        # holds too few readings: one hour of the mast's two possible, valid.
        wb = self.fresh_workbook()
        at_least_five = cf.with_condition({}, "mast", "Spd", 5.0, np.inf)
        self.assertEqual(cf.availability(wb, at_least_five, ("mast", "Spd"), ("ref", "Spd")), 100.0)
        self.assertEqual(cf.common_period(wb, {}, ["mast", "ref"]),
                         (sm.pd.Timestamp("2019-03-01 00:00"), sm.pd.Timestamp("2019-03-01 02:00")))
        later = dict(at_least_five, period={"from": "2019-03-01T02:00:00", "to": "2019-03-02T00:00:00"})
        self.assertIsNone(cf.availability(wb, later, ("mast", "Spd"), ("ref", "Spd")))

    def test_a_reference_period_counts_every_dataset_on_the_first_ones_grid_past_the_record(self):
        wb = self.fresh_workbook()
        (start, years), = lt.reference_periods(wb, {}, ["mast", "ref"])
        self.assertEqual((str(start), years), ("2019-03-01 00:00:00", 1))
        # Without a condition every ten-minute step of the year (to March
        # 2020, a leap year's) is possible; the reference's three hours are
        # held through their six steps each.
        possible = lt.possible_in_period(wb, {}, "mast", start, 1)
        self.assertEqual(int(possible[1].sum()), 366 * 144)
        ref = lt.dataset_in_period(wb, {}, "ref", "Spd", "Spd", "mast", possible)
        self.assertEqual((ref["valid"], ref["mean"]), (18, 7.0))
        # The selection's grid gives way to the mast's: the second hour's
        # speed, held through its six steps, passes there; they are possible,
        # two hold the mast's speed, all six the reference's.
        selection = {"conditions": [{"dataset": "ref", "column": "Spd", "from": 8.5, "to": 9.5}], "grid": "ref"}
        possible = lt.possible_in_period(wb, selection, "mast", start, 1)
        self.assertEqual(int(possible[1].sum()), 6)
        mast = lt.dataset_in_period(wb, selection, "mast", "Spd", "T", "mast", possible)
        self.assertEqual((mast["valid"], mast["mean"], mast["recovery"]), (2, 10.0, 100.0 * 2 / 6))
        ref = lt.dataset_in_period(wb, selection, "ref", "Spd", "Spd", "mast", possible)
        self.assertEqual((ref["valid"], ref["mean"]), (6, 9.0))

    def test_a_dataset_s_steps_hold_the_chain_of_the_speeds_they_overlap(self):
        wb = self.fresh_workbook()
        j = judge.Judge(wb, [{"id": i, "name": i, "columns": []} for i in ("mast", "ref")])
        # Counted on the hourly grid the mast's first hour holds a speed
        # (three readings of six), its second none: the chain is the first
        # hour, and each of the mast's six steps in it holds it.
        chained = j.speeds_chain({"concurrency": True, "grid": "ref"})
        holds, span, _ = chained["mast"]
        self.assertEqual(list(np.flatnonzero(holds)), list(range(6)))
        self.assertEqual(list(np.flatnonzero(span)), list(range(6)))
        self.assertEqual(list(chained["ref"][0]), [True, False, False])
        # On the mast's grid the reference's hours are read on the chain's
        # ten-minute steps, each held over its six: they hold the chain at
        # the mast's five readings, as the mast's own steps do.
        chained = j.speeds_chain({"concurrency": True})
        (ref, _, frame), (mast, _, _) = chained["ref"], chained["mast"]
        self.assertEqual((frame.n, list(np.flatnonzero(ref))), (18, [0, 1, 5, 6, 7]))
        self.assertEqual(list(np.flatnonzero(mast)), [0, 1, 5, 6, 7])

    def test_no_part_of_the_judge_hides_another_s_operation(self):
        defined = {}
        for part in judge.Judge.__mro__[1:]:
            for name, value in vars(part).items():
                if callable(value) and not name.startswith("__"):
                    defined.setdefault(name, []).append(part.__name__)
        self.assertEqual({n: p for n, p in defined.items() if len(p) > 1}, {})

    def test_reference_periods_of_two_whole_years_start_at_each_month(self):
        class Record:
            def __init__(self, start, end):
                self.start, self.end = (lambda: sm.pd.Timestamp(start)), (lambda: sm.pd.Timestamp(end))

        class Datasets:
            datasets = {"a": Record("2010-01-01", "2012-01-01")}
        # January 2010 to January 2012: 25 months, two 2-year periods and
        # fourteen of a year.
        periods = lt.reference_periods(Datasets(), {}, ["a"])
        self.assertEqual([years for _, years in periods], [2] * 2 + [1] * 14)
        self.assertEqual(str(periods[2][0]), "2010-01-01 00:00:00")

    def test_a_mean_profile_fits_its_laws_to_the_means_above_the_displacement_height(self):
        heights = [10.0, 40.0, 80.0]
        exponent, _ = shear.mean_profile_fits(heights, [5 * (z / 10) ** 0.2 for z in heights], 0.0)
        self.assertAlmostEqual(exponent, 0.2, places=9)
        # Measured 5 m above a displacement of 5 m the same profile.
        _, roughness = shear.mean_profile_fits([z + 5 for z in heights], [2 * np.log(z / 0.1) for z in heights], 5.0)
        self.assertAlmostEqual(roughness, 0.1, places=9)
        # A speed that falls with height makes no log law; one height no line.
        self.assertIsNone(shear.mean_profile_fits([40.0, 80.0], [7.0, 6.0], 0.0)[1])
        self.assertEqual(shear.mean_profile_fits([80.0], [7.0], 0.0), (None, None))

    def test_an_in_situ_bin_s_deviations_and_verdict(self):
        # d = 0.1, -0.1, 0.2, 0: mean 0.05, spread over n 0.0125, / sqrt 4.
        systematic, statistical, rss = in_situ.deviations([5.1] * 4, [5.0, 5.2, 4.9, 5.1])
        self.assertAlmostEqual(systematic, 0.05, places=6)
        self.assertAlmostEqual(statistical, np.sqrt(0.0125) / 2, places=6)
        self.assertAlmostEqual(in_situ.deviations([5.1], [5.3])[1], 0.0)
        self.assertEqual([in_situ.verdict(3, 2, 0.0), in_situ.verdict(3, 3, 0.21), in_situ.verdict(3, 3, 0.2),
                          in_situ.verdict(3, 3, 0.1)],
                         ["Fail due to insufficient data", "Fail", "Root sum square exceeds 0.1 m/s", "Pass"])
        self.assertEqual(in_situ.period_of("2019-01-01 00:00 to 2019-01-16 24:00"),
                         (sm.pd.Timestamp("2019-01-01"), sm.pd.Timestamp("2019-01-17")))
        # A period's end written after its start: its time alone on the same
        # day or at the midnight less than a day after it.
        for start, end, text in (("2019-02-03 14:20", "2019-03-01", "2019-02-03 14:20 to 2019-02-28 24:00"),
                                 ("2019-03-07 23:00", "2019-03-08", "2019-03-07 23:00 to 24:00"),
                                 ("2019-03-07 00:10", "2019-03-07 23:30", "2019-03-07 00:10 to 23:30"),
                                 ("2019-03-07 00:00", "2019-03-08", "2019-03-07 00:00 to 2019-03-07 24:00"),
                                 ("2019-03-07 06:00", "2019-03-29 01:00", "2019-03-07 06:00 to 2019-03-29 01:00")):
            period = (sm.pd.Timestamp(start), sm.pd.Timestamp(end))
            self.assertEqual(in_situ.period_text(period), text)
            self.assertEqual(in_situ.period_of(text), period)

    def test_an_in_situ_period_shortens_by_a_day_from_whole_days(self):
        start = sm.pd.Timestamp("2019-01-01")
        for days, left in ((56, 55), (55.6, 56), (55.4, 55), (0, 0)):
            period = (start, start + sm.pd.Timedelta(days=days))
            self.assertEqual(in_situ.shortened(period, True), (start, start + sm.pd.Timedelta(days=left)), days)
            self.assertEqual(in_situ.shortened(period, False)[1] - in_situ.shortened(period, False)[0],
                             sm.pd.Timedelta(days=left), days)


DIRECTIONS = """Timestamp,Spd80m,Spd10m,Dir78m
01/03/19 00:00,1,5,0
01/03/19 00:10,3,5,90
01/03/19 00:20,,5,90
01/03/19 00:30,1,5,
01/03/19 00:40,1,5,
01/03/19 00:50,1,5,
"""
HOURS = """Timestamp,T
01/03/19 00:00,1
01/03/19 01:00,1
"""


SPREADS = """Timestamp,Spd80m,WS80mSD
01/03/19 00:00,4,0.3
01/03/19 00:10,4,0.4
01/03/19 00:20,,
01/03/19 00:30,4,1.2
01/03/19 00:40,0.005,0.5
01/03/19 00:50,4,
"""


class LongTermMeans(unittest.TestCase):
    def test_rolling_means_need_six_months_of_ten_percent_and_weigh_by_coverage(self):
        def months(coverages, means):
            return {(2019, m + 1): {"valid": int(c > 0), "coverage": c, "mean": x}
                    for m, (c, x) in enumerate(zip(coverages, means))}
        full = lt.LongTermFigures.rolling_means(months([100.0] * 14, range(14)), "Spd80m")
        # None before the sixth month; then the mean of up to twelve months.
        self.assertEqual(sorted(full)[0], (2019, 6))
        self.assertAlmostEqual(full[(2019, 6)], 2.5)
        self.assertAlmostEqual(full[(2019, 14)], np.mean(range(2, 14)))
        # Months below 10 % weigh in, but six at 10 % are needed.
        thin = lt.LongTermFigures.rolling_means(months([10.0] * 5 + [9.99, 50.0], [1, 1, 1, 1, 1, 3, 5]), "Spd80m")
        self.assertEqual(list(thin), [(2019, 7)])
        self.assertAlmostEqual(thin[(2019, 7)], (5 * 10 + 3 * 9.99 + 5 * 50) / (50 + 9.99 + 50))
        self.assertEqual(lt.LongTermFigures.rolling_means(months([100.0] * 7, range(7)), "Dir78m"), {})

    def test_a_monthly_means_table_runs_over_the_period_itself_past_the_record(self):
        class Record:
            def __init__(self, start, end):
                self.start, self.end = (lambda: pd.Timestamp(start)), (lambda: pd.Timestamp(end))

        class Datasets:
            wb = type("Workbook", (), {"datasets": {"mast": Record("2019-01-01", "2020-01-01"),
                                                    "lidar": Record("2019-03-01", "2019-04-01")}})()
        probe = type("Probe", (lt.LongTermFigures, Datasets), {})()
        period = {"period": {"from": "2017-06-10T00:00:00", "to": "2019-02-03T00:00:00"}}
        for selection, months in (({}, [(2019, m) for m in range(1, 13)]),
                                  (period, [(2017, m) for m in range(6, 13)] + [(2018, m) for m in range(1, 13)] +
                                   [(2019, 1), (2019, 2)])):
            self.assertEqual(lt.touched(*probe.monthly_means_range(selection, ["mast", "lidar"]), True), months)

    def test_a_calendar_year_or_month_holds_its_steps_alone(self):
        class Record:
            index = pd.date_range("2017-11-30 23:00", "2019-01-01 01:00", freq="h")
            n = len(index)
        for year, month in ((2017, None), (2018, None), (2017, 12), (2018, 12), (2019, 1), (2016, None)):
            kept = Record.index[sm.in_period(Record, year, month)]
            expected = (Record.index.year == year) & ((Record.index.month == month) if month else True)
            self.assertEqual(list(kept), list(Record.index[expected]), (year, month))

    def test_months_and_years_touched_and_the_vector_mean(self):
        start, end = pd.Timestamp(2018, 12, 15), pd.Timestamp(2019, 2, 1)
        self.assertEqual(lt.touched(start, end, True), [(2018, 12), (2019, 1)])
        self.assertEqual(lt.touched(start, end, False), [2018, 2019])
        self.assertEqual(lt.touched(end, start, True), [])
        # 350 and 10 degrees make 0, a faster speed pulls the mean its way.
        self.assertAlmostEqual(lt.vector_mean(np.array([350.0, 10.0]), np.array([1.0, 1.0])) % 360, 0.0, places=6)
        self.assertAlmostEqual(lt.vector_mean(np.array([0.0, 90.0]), np.array([1.0, 3.0])),
                               np.degrees(np.arctan2(3.0, 1.0)))
        self.assertIsNone(lt.vector_mean(np.array([]), np.array([])))


class MastAndHours(unittest.TestCase):
    """A ten-minute mast of MAST and two hours of a reference."""
    MAST = ""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        for name, text in (("mast.csv", cls.MAST), ("hours.csv", HOURS), ("flags.csv", FLAGS.splitlines()[0])):
            with open(os.path.join(cls.folder.name, name), "w") as f:
                f.write(text)
        cls.wb = sm.Workbook(cls.folder.name, [("mast", "mast.csv"), ("hours", "hours.csv")])


class TurbulenceOnAnotherGrid(MastAndHours):
    """A speed's standard deviation and the turbulence intensity of the two."""
    MAST = SPREADS

    def test_the_intensity_is_the_deviation_over_the_speed_of_each_grid(self):
        mast = self.wb.datasets["mast"]
        # Of its own steps: none where either is missing, 0 where the speed
        # is not above 0.01 m/s.
        self.assertTrue(np.allclose(mast.values["Spd80m TI"], [0.075, 0.1, np.nan, 0.3, 0.0, np.nan],
                                    equal_nan=True))
        hour = self.wb.datasets["hours"].index[:1]
        # An hour's deviation is the root of the mean of the four squares (not
        # their mean, 0.6), its intensity that over the hour's mean speed.
        rms = np.sqrt((0.3 ** 2 + 0.4 ** 2 + 1.2 ** 2 + 0.5 ** 2) / 4)
        self.assertAlmostEqual(self.wb.resampled(mast, "WS80mSD", 60, hour)[0], rms, places=5)
        self.assertAlmostEqual(self.wb.resampled(mast, "Spd80m TI", 60, hour)[0], rms / (16.005 / 5), places=5)
        # On the correlation window's grid too (not the mean of the four
        # intensities, 0.11875).
        probe = correlation.CorrelationFigures()
        probe.wb = self.wb
        self.assertAlmostEqual(probe.on_grid("mast", "Spd80m TI", (60, hour[0])).values[0], rms / (16.005 / 5),
                               places=5)


class TurbulenceOfTwoDatasets(unittest.TestCase):
    """The mast's speed and deviation beside an hourly dataset's."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        hourly = "Timestamp,Spd80m,WS80mSD\n01/03/19 00:00,5,0.5\n01/03/19 01:00,2,0.4\n"
        for name, text in (("mast.csv", SPREADS), ("lidar.csv", hourly), ("flags.csv", FLAGS.splitlines()[0])):
            with open(os.path.join(cls.folder.name, name), "w") as f:
                f.write(text)
        cls.wb = sm.Workbook(cls.folder.name, [("mast", "mast.csv"), ("lidar", "lidar.csv")])

    def test_under_concurrency_each_intensity_is_of_the_steps_every_speed_reaches_the_least_speed(self):
        model = judge.Judge(self.wb, [])
        speeds = [("mast", "Spd80m"), ("lidar", "Spd80m")]
        together = self.wb.counted_together({"concurrency": True}, ["mast", "lidar"])
        chain = model.intensity_chain(together, speeds, turbulence.LEAST_SPEED)
        # On the mast's grid: its steps of at least 3 m/s in the lidar's
        # first hour (5 m/s); the second (2 m/s) holds none.
        self.assertEqual([t.strftime("%H:%M") for t in pd.DatetimeIndex(chain)], ["00:00", "00:10", "00:30", "00:50"])
        # The mast's intensity holds no value at 00:50; the lidar's, read on
        # the mast's grid, one at each step of the chain; alone, its hour.
        for ident, selection, within, count, mean in (("mast", together, chain, 3, (0.075 + 0.1 + 0.3) / 3),
                                                      ("lidar", together, chain, 4, 0.1),
                                                      ("lidar", {}, None, 1, 0.1)):
            with self.subTest(ident=ident, within=within is not None):
                figures = model.intensity_of(ident, "Spd80m", selection, turbulence.LEAST_SPEED, np.inf, within)
                self.assertEqual(figures["count"], count)
                self.assertAlmostEqual(figures["mean"], mean, places=6)
        self.assertIsNone(model.intensity_chain({}, speeds, turbulence.LEAST_SPEED))


# Two hours at 5 m/s: the first from the north but its last step, the
# second from the east; a temperature of mean 2 in each hour, though only
# the second's steps lie near it.
CONDITIONED_DIRECTIONS = "Timestamp,Spd80m,Dir78m,T\n" + "".join(
    f"01/03/19 0{h}:{m}0,5,{90 if h or m == 5 else 0},{(7 if m == 5 else 1) if h == 0 else 2}\n"
    for h in range(2) for m in range(6))


class ComparisonRoseOfAConditionOnAnotherGrid(MastAndHours):
    """The remote-sensing comparison's rose under concurrency across
    datasets with a condition on the hourly grid."""
    MAST = CONDITIONED_DIRECTIONS

    def test_the_rose_counts_the_pairing_grid_s_steps_the_passing_hours_cover(self):
        model = judge.Judge(self.wb, [{"id": "mast", "name": "mast", "columns": [
            {"id": c, "label": c} for c in ("Spd80m", "Dir78m", "T")]}])
        selection = {"name": "warm hours", "conditions": [{"dataset": "mast", "column": "T", "from": 1.5, "to": 2.5}],
                     "grid": "hours", "concurrency": True}
        # Both hours' means pass: all twelve ten-minute steps count (not the
        # six whose own temperature passes, all from the east; nor the two
        # hours' means, one from each side).
        for north, east, differs in (("41.67", "58.33", False), ("0.00", "100.00", True), ("50.00", "50.00", True)):
            with self.subTest(north=north, east=east):
                model.differences = []
                table = {"kind": "RSD Comparison", "source": "window", "window": 519, "grid": 4238,
                         "choice": "list entry 'Wind frequency rose' choice 'T' list entry '4'", "datasets": [""],
                         "columns": ["mast~Spd80m", "mast~Dir78m"], "headings": ["Sector", "Frequency (%) mast~Dir78m"],
                         "rows": ["1", "2", "3", "4", "", ""],
                         "cells": [["N", north], ["E", east], ["S", "0.00"], ["W", "0.00"], ["Calm", "0.00"],
                                   ["Total", "100.00"]]}
                model.rsd_frequency_rose(selection, table)
                self.assertEqual(bool(model.differences), differs, model.differences)


# Two hours of the mast whose means both lie between 3 and 9 m/s: the
# first of five steps at 5 m/s and one at 0.6, the second at 8.
HOUR_OF_A_LULL = "Timestamp,Spd80m\n" + "".join(
    f"01/03/19 0{h}:{m}0,{(0.6 if m == 3 else 5) if h == 0 else 8}\n" for h in range(2) for m in range(6))


class ComparisonHistogramOfAConditionOnAnotherGrid(MastAndHours):
    """The remote-sensing comparison's histogram under concurrency across
    datasets with a condition on the hourly grid."""
    MAST = HOUR_OF_A_LULL

    def test_the_bins_are_laid_out_over_the_values_of_the_pairing_grid(self):
        model = judge.Judge(self.wb, [{"id": i, "name": i, "columns": [{"id": c, "label": c}]}
                                      for i, c in (("mast", "Spd80m"), ("hours", "T"))])
        selection = {"name": "hours of 3 to 9 m/s", "grid": "hours", "concurrency": True,
                     "conditions": [{"dataset": "mast", "column": "Spd80m", "from": 3, "to": 9}]}
        mast, hours = np.array([5] * 3 + [0.6] + [5] * 2 + [8] * 6), np.ones(12)
        # Read on the mast's grid the comparison pairs on, the lull's 0.6 is
        # in the range: 64 bins of 0.125 from 0. Over the hours' means (4.27
        # and 8) and the reference's 1 the bins would run from 1.
        for first, bins, differs in ((0.0, 64, False), (1.0, 56, True)):
            with self.subTest(first=first):
                edges = first + 0.125 * np.arange(bins + 1)
                at = [np.histogram(v, edges)[0] for v in (mast, hours)]
                cells = [[f"{a:.3f}", f"{b:.3f}"] + [x for n in at for x in (str(n[k]), f"{100 * n[k] / 12:.3f}")]
                         for k, (a, b) in enumerate(zip(edges, edges[1:]))]
                cells.append(["All bins", "All bins", "12", "100.000", "12", "100.000"])
                table = {"kind": "RSD Comparison", "source": "window", "window": 519, "grid": 4238,
                         "choice": "list entry 'Wind speed histogram' choice 'T'", "columns": ["mast~Spd80m", "hours~T"],
                         "rows": [str(r + 1) for r in range(len(cells))], "cells": cells,
                         "headings": ["Bin Endpoints (m/s) Lower", "Bin Endpoints (m/s) Upper",
                                      "mast~Spd80m Occurrences", "mast~Spd80m Frequency (%)",
                                      "hours~T Occurrences", "hours~T Frequency (%)"]}
                model.differences, model.unjudged = [], []
                model.rsd_histogram(selection, table)
                self.assertEqual(bool(model.differences or model.unjudged), differs,
                                 (model.differences[:3], model.unjudged[:3]))


class DirectionsOnAnotherGrid(MastAndHours):
    """A direction resampled through its speed's components."""
    MAST = DIRECTIONS

    def test_an_hour_is_the_mean_of_the_vectors_weighted_by_the_nearest_speed(self):
        mast = self.wb.datasets["mast"]
        self.assertEqual(self.wb.direction_speed(mast, "Dir78m"), "Spd80m")
        # Three directions of six (half covered): 0 at 1 m/s and 90 at 3 m/s
        # (the third's speed is missing): atan2(3, 1).
        hour = self.wb.resampled(mast, "Dir78m", 60, self.wb.datasets["hours"].index[:1])
        self.assertAlmostEqual(hour[0], np.degrees(np.arctan2(3.0, 1.0)), places=4)

    def test_a_finer_step_holds_its_direction_where_its_speed_holds_a_value(self):
        hours = self.wb.datasets["hours"]
        try:
            hours.values["Dir"] = np.array([200.0, 100.0])
            hours.values["Spd"] = np.array([np.nan, 3.0])
            steps = self.wb.datasets["mast"].index
            self.assertTrue(np.isnan(self.wb.resampled(hours, "Dir", 10, steps)).all())
            hours.values["Spd"] = np.array([4.0, 3.0])
            self.assertTrue(np.allclose(self.wb.resampled(hours, "Dir", 10, steps), 200.0, atol=1e-3))
        finally:
            del hours.values["Dir"], hours.values["Spd"]

    def test_a_reading_on_a_limit_moves_off_it_as_its_components_round_on_a_finer_step(self):
        hours = self.wb.datasets["hours"]
        try:
            hours.values["Dir"] = np.array([177.3, 1.4])
            hours.values["Spd"] = np.array([5.0, 5.0])
            condition = {"dataset": "hours", "column": "Dir", "from": 1.4, "to": 177.3}
            # On its own grid each reading is itself: the lower limit in,
            # the upper out.
            self.assertEqual(list(self.wb.passes_conditions_on({"conditions": [condition]}, 60, hours.index)),
                             [False, True])
            # Held over ten minutes, each is the direction its components make
            # in single precision: 177.30005 and 1.3999939, both out (worked
            # out in double, 177.3 came back as 177.29999, in).
            steps = pd.DatetimeIndex(hours.index[0] + pd.to_timedelta(10 * np.arange(12), "min"))
            held = self.wb.resampled(hours, "Dir", 10, steps)
            self.assertEqual((held[0], held[-1]), (np.float32(177.30005), np.float32(1.3999939)))
            self.assertFalse(self.wb.passes_conditions_on({"conditions": [condition]}, 10, steps).any())
        finally:
            del hours.values["Dir"], hours.values["Spd"]


class ReadingsOnABinsEdge(MastAndHours):
    """A row of a breakdown by bin whose readings lie on its edges."""
    MAST = DIRECTIONS

    def test_one_bin_of_the_two_beside_an_edge_takes_its_readings(self):
        model = judge.Judge(self.wb, [])
        model.subject = "window Wind Shear"
        values = np.array([1.0, 2.0, 2.0, 3.0, 3.0, 3.0])
        sure = [values == 1.0, values == 3.0]
        maybe = [values <= 2.0, values >= 2.0]
        # The two readings of 2 on the edge between two bins: in the first
        # (3 and 3 steps), in the second (1 and 5), in both or in neither.
        for shown, differs in (((3, 3), False), ((1, 5), False), ((3, 5), True), ((1, 3), True)):
            with self.subTest(shown=shown):
                model.differences, model.unjudged, model.edge_takers = [], [], {}
                for r in range(2):
                    model.judge_one_of(lambda steps, r=r: model.compare(f"row {r}", str(shown[r]), int(steps.sum())),
                                       lambda: None, (sure[r], maybe[r]), values, True)
                model.judge_edge_takers(lambda value: f"readings of {value}")
                self.assertEqual(bool(model.differences), differs, model.differences)


class CorrelationOnAnyStep(unittest.TestCase):
    """The correlation window's grids, steps of any length or offset (as
    every grid is read), and r2, on the workbook of SelectionModel."""

    @classmethod
    def setUpClass(cls):
        SelectionModel.setUpClass()

    def setUp(self):
        self.probe = correlation.CorrelationFigures()
        self.probe.wb = SelectionModel.fresh_workbook()

    def test_the_grid_counts_whole_steps_from_1900_and_the_least_coverage_grows_with_the_step(self):
        start = pd.Timestamp("2019-01-01")
        # 1900-01-01 was a Monday, so weeks begin on Mondays: 31 December
        # 2018; 43,464 days lie before 2019, 24 more than whole 30 days.
        self.assertEqual(correlation.window_grid(start, 7 * 1440)[1], pd.Timestamp("2018-12-31"))
        self.assertEqual(correlation.window_grid(start, 30 * 1440)[1], pd.Timestamp("2018-12-08"))
        self.assertEqual(correlation.window_grid(start, 90)[1], start)
        for minutes, least in ((180, 0.49995), (181, 0.749925), (1440, 0.749925), (1441, 0.79992),
                               (43830, 0.79992), (43831, 0.89991)):
            self.assertAlmostEqual(sm.least_coverage(minutes), least, places=9, msg=minutes)

    def test_a_step_weighs_the_readings_it_overlaps_and_needs_its_coverage(self):
        reference = self.probe.wb.datasets["ref"]
        # An hour and a half: two thirds of one hour and a third of the next.
        half = self.probe.on_grid("ref", "Spd", (90, reference.start()))
        self.assertEqual(half.first, 0)
        self.assertTrue(np.allclose(half.values, [(5 * 60 + 9 * 30) / 90, (9 * 30 + 7 * 60) / 90]))
        # Half hours of the mast: two readings of three kept, one not; the
        # flag two of the first three readings carry is carried.
        mast = self.probe.on_grid("mast", "Spd", (30, reference.start()))
        self.assertTrue(np.allclose(mast.values, [5.0, np.nan, 10.0, np.nan], equal_nan=True))
        self.assertEqual(list(mast.flags["Suspect"]), [True, False, False, False])
        self.assertTrue(mast.averaged)
        self.assertFalse(self.probe.on_grid("ref", "Spd", (30, reference.start())).averaged)

    def test_pairs_are_the_steps_both_columns_hold_on_the_grid(self):
        grid = correlation.window_grid(self.probe.wb.datasets["mast"].start(), 10)
        least, most, r2 = self.probe.pairs_on_grid(("mast", "Spd"), ("ref", "Spd"), {"name": "all"}, grid)
        self.assertEqual((least, most), (5, 5))
        exact = np.corrcoef([4, 6, 8, 10, 10], [5, 5, 5, 9, 9])[0, 1] ** 2
        self.assertAlmostEqual(r2[0], exact, places=6)
        self.assertAlmostEqual(r2[1], exact, places=6)
        least, _, r2 = self.probe.pairs_on_grid(("mast", "Spd"), ("ref", "Spd"), {"name": "all"}, (60, grid[1]))
        self.assertEqual((least, r2), (1, None), "an r2 of one pair is none")

    def test_r2_of_many_pairs_in_single_precision_drifts_by_the_order_of_its_sums(self):
        # 600,000 pairs near 1000: the sums in single precision run in the
        # pairs' order lose the spread the exact ones keep.
        rnd = np.random.default_rng(3)
        x = 1000.0 + rnd.normal(0.0, 1.0, 600000)
        y = x + rnd.normal(0.0, 1.0, 600000)
        exact, single = correlation.r_squared(x, y), correlation.r_squared_in_single(x, y)
        self.assertAlmostEqual(exact, 0.5, places=2)
        self.assertGreater(abs(single - exact), 1e-3)
        self.assertEqual(correlation.r_squared_bounds(x, y), (min(exact, single), max(exact, single)))
        self.assertIsNone(correlation.r_squared_bounds(x[:1], y[:1]))

    def test_r2_of_a_reading_held_over_steps_is_0_in_single_precision_too(self):
        # Six steps of one hourly reading: the mean of six 233.4s in single
        # precision lies an ulp off, yet neither series has a spread.
        held = np.full(6, 233.4)
        varying = np.array([181.0, 190.5, 176.2, 200.0, 185.3, 179.9])
        for x, y in ((held, np.full(6, 220.9)), (held, held), (held, varying), (varying, held)):
            for directions in (False, True):
                self.assertEqual(correlation.r_squared_bounds(x, y, directions), (0.0, 0.0))
        nearly = held.copy()
        nearly[3] = np.nextafter(np.float32(233.4), np.float32(300))
        self.assertAlmostEqual(correlation.r_squared(nearly, nearly), 1.0)

    def test_r2_of_steps_a_rounding_may_keep_spans_every_choice_of_them(self):
        # Four sure pairs on a line and two unsure ones off it: r2 is 1
        # without them and lowest with both; a choice of fewer than two
        # pairs has none.
        x = np.array([1.0, 2.0, 3.0, 4.0, 2.0, 3.0])
        y = np.array([1.0, 2.0, 3.0, 4.0, 4.0, 0.0])
        surely = np.array([True] * 4 + [False] * 2)
        unsure = ~surely
        least, most = correlation.r_squared_of_choices(x, y, surely, unsure)
        self.assertAlmostEqual(most, 1.0)
        self.assertAlmostEqual(least, correlation.r_squared(x, y), places=6)
        for keep in ([True] * 5 + [False], [True] * 4 + [False, True]):
            r2 = correlation.r_squared(x[keep], y[keep])
            self.assertTrue(least - 1e-6 <= r2 <= most + 1e-6)
        one = np.array([True] + [False] * 5)
        self.assertIs(correlation.r_squared_of_choices(x, y, one, unsure), correlation.UNSURE)
        self.assertIsNone(correlation.r_squared_of_choices(x, y, ~np.ones(6, bool), one))

    def test_directions_are_unwrapped_by_a_turn_beyond_180_degrees_apart(self):
        x, y = np.array([350.0, 0.0, 10.0, 100.0]), np.array([10.0, 20.0, 30.0, 120.0])
        self.assertAlmostEqual(correlation.r_squared(x, y, directions=True), 1.0)
        self.assertLess(correlation.r_squared(x, y), 0.5)
        x, y = np.array([0.0, 90.0, 180.0]), np.array([180.0, 270.0, 0.0])
        self.assertTrue(correlation.unwrap_is_sure(x, y))
        self.assertAlmostEqual(correlation.r_squared(x, y, directions=True), np.corrcoef(x, y)[0, 1] ** 2)
        self.assertFalse(correlation.unwrap_is_sure(x, y + 0.0005))

    def test_a_step_off_the_readings_grid_weighs_each_reading_by_its_overlap(self):
        wb = self.probe.wb
        mast = wb.datasets["mast"]
        # The hour from 00:05: half of 4, 6, 8 and half of 10 hold values,
        # half of the hour.
        hour = pd.DatetimeIndex(["2019-03-01 00:05"])
        self.assertAlmostEqual(wb.resampled(mast, "Spd", 60, hour)[0], (2 + 6 + 8 + 5) / 3)
        # "Suspect" on the first four readings covers 3.5 sixths of that hour,
        # on the first two 1.5 sixths.
        for last, carried in ((4, True), (2, False)):
            mast.flags = {"Spd": {"Suspect": np.arange(mast.n) < last}}
            values = wb.resampled(mast, "Spd", 60, hour)
            self.assertEqual(list(wb.resampled_flags(mast, "Spd", 60, hour, values)["Suspect"]), [carried], last)
        # Half hours from 00:15 over the hourly 5 and 9: the second lies half
        # in each.
        halves = pd.date_range("2019-03-01 00:15", periods=2, freq="30min")
        self.assertEqual(list(wb.resampled(wb.datasets["ref"], "Spd", 30, halves)), [5.0, 7.0])

    def test_a_day_needs_three_quarters_of_it_covered(self):
        index = pd.date_range("2019-03-01", periods=144, freq="10min")
        for held, mean in ((108, 3.0), (107, None)):
            values = np.where(np.arange(144) < held, 3.0, np.nan)
            readings = sm.Frame("day", index, pd.Timedelta(minutes=10), {"Spd": values}, {})
            day = self.probe.wb.resampled(readings, "Spd", 1440, index[:1])[0]
            self.assertTrue(np.isnan(day) if mean is None else day == mean, held)


class SectorsOfAveragedDirections(unittest.TestCase):
    """A direction averaged on a coarser grid within its rounding of a
    sector boundary lies in either sector; a reading in one."""

    def test_an_averaged_direction_on_a_boundary_has_the_sectors_either_side(self):
        # 120 sectors of 3 degrees: boundaries at 1.5, 4.5, ..., 298.5.
        directions = np.array([298.49998, 298.5, 359.9995, 0.0004, 100.0, -1.0])
        low, high = sm.sectors_either_side(directions, 120, True)
        self.assertEqual((list(low), list(high)), ([99, 99, 0, 0, 33, -1], [100, 100, 0, 0, 33, -1]))
        low, high = sm.sectors_either_side(directions, 120, False)
        self.assertEqual(list(low), [99, 100, 0, 0, 33, -1])
        self.assertEqual(list(low), list(high))

    def test_a_sector_s_steps_are_bounded_where_one_may_lie_beside_it(self):
        low, high = sm.sectors_either_side(np.array([298.49998, 9.0, 10.0, 298.49998, 200.0]), 120, True)
        bounds = spacing.sector_bounds(low, high, spacing.speed_bins([8.0, 8.2, 8.4, 40.0, 8.0]), 120)
        bin8 = 7
        self.assertEqual([(bounds["least"][k, bin8], bounds["most"][k, bin8]) for k in (99, 100, 3, 67)],
                         [(0, 1), (0, 1), (2, 2), (1, 1)])
        # The step of no bin takes its sectors' intensities out of judging too.
        self.assertEqual(list(np.flatnonzero(bounds["uncertain"])), [99, 100])


class TowerDistortionSectors(unittest.TestCase):
    """The sectors of 5 degrees a pair's ratios fall in, their medians and
    the factors weighed by their counts."""

    def test_the_upper_sector_owns_a_boundary_and_north_every_direction_out_of_range(self):
        directions = [2.5, 2.4, 357.5, 360.0005, -1.0, 361.0, np.nan, 182.6]
        self.assertEqual(list(tower.sector_of(directions)), [1, 0, 0, 0, 0, 0, 0, 37])

    def test_a_median_is_the_sorted_values_at_half_their_number_and_the_factors_weigh_by_count(self):
        bins = tower.by_sector(np.array([4.0, 2.0, 3.0, 1.0, 0.5], dtype="float32"), np.array([3, 3, 3, 3, 9]))
        self.assertEqual((bins[3]["count"], bins[3]["median"]), (4, 3.0))
        self.assertEqual((bins[9]["count"], bins[9]["median"], bins[9]["sd"]), (1, 0.5, 0.0))
        self.assertIsNone(bins[0]["median"])
        self.assertAlmostEqual(tower.weighted(bins, lambda b: abs(b["median"] - 1.0)), (4 * 2.0 + 0.5) / 5)
        self.assertIsNone(tower.weighted(tower.by_sector(np.array([]), np.array([], dtype=int)), lambda b: 0.0))

    def test_a_sector_s_statistics_and_the_deviation_of_the_sectors_means(self):
        bins = tower.by_sector(np.array([1.0, 1.1, 0.9, 2.0], dtype="float32"), np.array([3, 3, 3, 5]))
        self.assertEqual((bins[3]["min"], bins[3]["max"], bins[5]["sd"]), (np.float32(0.9), np.float32(1.1), 0.0))
        self.assertAlmostEqual(bins[3]["mean"], 1.0, places=6)
        self.assertIsNone(bins[0]["mean"])
        self.assertIsNone(bins[0]["sd"])
        # Of the means 1 and 2 of two sectors; 0 of one sector, none of no step.
        self.assertAlmostEqual(tower.deviation_of_means(bins), 2 ** -0.5, places=6)
        self.assertEqual(tower.deviation_of_means(bins[:4]), 0.0)
        self.assertIsNone(tower.deviation_of_means(bins[:3]))

    def test_a_mean_direction_within_its_rounding_of_a_sector_s_end_leaves_both_sectors_to_bounds(self):
        directions = np.array([2.4999, 10.0, 10.0, 182.0])
        bins = tower.by_sector(np.ones(4, dtype="float32"), tower.sector_of(directions))
        steps = sm.sector_steps(directions, np.ones(4, dtype=bool), tower.SECTORS, True)
        doubted = tower.doubted(bins, steps)
        self.assertEqual([doubted[k]["count"] for k in (0, 1, 2, 36)], [(0, 1), (0, 1), 2, 1])
        self.assertIs(doubted[0]["median"], tower.UNSURE)
        self.assertEqual(doubted[2]["median"], 1.0)


class BinsOfSpeed(unittest.TestCase):
    """What a speed bin holds of its steps' intensities and of a pair of a
    horizontal and a vertical speed."""

    def test_a_bin_takes_its_lower_end_in_and_its_upper_out_in_single_precision(self):
        speeds = np.array([0.0, 0.99, 1.0, 3.61, 3.61000001], dtype="float64")
        self.assertEqual(list(sm.in_bin(speeds, 0.0, 1.0, False)), [True, True, False, False, False])
        self.assertEqual(list(sm.in_bin(speeds, 1.0, 3.61, True)), [False, False, True, True, True])

    def test_an_average_within_its_rounding_of_an_end_may_lie_in_either_bin(self):
        readings = np.array([1.1225, 1.123, 1.1245, 1.125, 1.126])
        self.assertEqual(sm.bin_count(readings, 1.123, 1.125, False, False), (2, 2))
        # An average within its rounding of an end lies on either side of it.
        self.assertEqual(sm.bin_count(np.array([1.0, 1.000001, 2.0]), 1.0, 2.0, True, True), (0, 3))
        self.assertEqual(sm.bin_count(np.array([0.0, 0.5]), 0.0, 1.0, False, True), (2, 2))

    def test_an_intensity_s_statistics_and_a_single_value_s(self):
        figures = turbulence.intensity_figures(np.array([0.1, 0.2, 0.3]))
        self.assertAlmostEqual(figures["sd"], 0.1)
        self.assertAlmostEqual(figures["p70"], 0.2 + 0.0524)
        self.assertAlmostEqual(figures["representative"], 0.2 + 0.128)
        self.assertAlmostEqual(figures["standard error"], 0.1 / np.sqrt(3))
        single = turbulence.intensity_figures(np.array([0.15]))
        self.assertEqual((single["sd"], single["standard error"], single["peak"]), (0.0, 0.0, 0.15))
        self.assertEqual(turbulence.intensity_figures(np.array([])), {"count": 0})

    def test_the_inflow_angle_is_of_the_mean_speeds_not_the_mean_of_angles(self):
        # Means 5 and -0.5: about -5.71 degrees; the mean of the two steps'
        # angles (-0.0 and -9.46) would be -4.73.
        figures = inflow.pair_figures(np.array([4.0, 6.0]), np.array([0.0, -1.0]))
        self.assertEqual(figures["count"], 2)
        self.assertAlmostEqual(figures["angle"], np.degrees(np.arctan2(-0.5, 5.0)), places=5)
        self.assertAlmostEqual(figures["angle"], -5.7106, places=4)
        self.assertEqual(inflow.pair_figures(np.array([]), np.array([])), {"count": 0})
        # The sum runs in single precision: 2^24 + 1 + 1 stays 2^24.
        self.assertEqual(inflow.single_precision_mean(np.array([2.0 ** 24, 1.0, 1.0])), np.float32(2.0 ** 24) / np.float32(3))

    def test_a_mean_direction_at_a_sector_s_end_may_lie_in_either_sector(self):
        # 16 sectors: sector 0 from 348.75 (in) to 11.25 (out).
        directions = np.array([0.0, 11.2495, 11.25, 348.75, 200.0, np.nan])
        taken = np.array([True, True, True, True, False, False])
        for averaged, sector_0, sector_1 in ((False, ([1, 1, 0, 1, 0, 0],) * 2, ([0, 0, 1, 0, 0, 0],) * 2),
                                             (True, ([1, 0, 0, 0, 0, 0], [1, 1, 1, 1, 0, 0]),
                                              ([0, 0, 0, 0, 0, 0], [0, 1, 1, 0, 0, 0]))):
            with self.subTest(averaged=averaged):
                bins = sm.sector_steps(directions, taken, 16, averaged)
                self.assertEqual([list(b.astype(int)) for b in bins[0]], [list(x) for x in sector_0])
                self.assertEqual([list(b.astype(int)) for b in bins[1]], [list(x) for x in sector_1])

    def test_the_inflow_angle_tables_are_told_apart_by_their_rows(self):
        hours = [f"{h:02d}:00 - {h + 1:02d}:00" for h in range(24)]
        cases = ((["Direction Range", "Mean Inflow Angle (°) 80.0m"], ["1", "2", "3", "4"], "sector"),
                 (["Number of Time Steps 80.0m"], sm.MONTHS, "month"),
                 (["Number of Time Steps 80.0m"], hours, "hour"),
                 # The last hour ends at 24:00, not 00:00.
                 (["Number of Time Steps 80.0m"], hours[:-1] + ["23:00 - 00:00"], None),
                 (["Bin Endpoints Lower", "Bin Endpoints Upper", "Mean Inflow Angle (°) 80.0m"], ["1", "2"], None))
        for headings, rows, bins in cases:
            with self.subTest(rows=rows[-1]):
                self.assertEqual(inflow.InflowAngleFigures.bins_by({"headings": headings, "rows": rows}), bins)


class TurbineSpacing(unittest.TestCase):
    """The spacing analysis's speed bins, counts and spacings of two
    sectors of a speed bin and a third of no step."""

    def test_the_bins_run_from_half_a_metre_a_second_the_last_holding_its_upper_end(self):
        self.assertEqual(list(spacing.speed_bins([0.49, 0.5, 1.49, 1.5, 30.5, 30.51, np.nan])),
                         [-1, 0, 0, 1, 29, -1, -1])

    def test_a_table_s_settings_are_those_of_the_entry_it_is_shown_under_whatever_its_choice(self):
        for choice, settings in (("", spacing.DEFAULTS), ("choice 'spacing by sector' again", spacing.DEFAULTS),
                                 ("list entry '12' choice ''", spacing.DEFAULTS),
                                 ("list entry 'C (low turbulence)'", dict(spacing.DEFAULTS, category="C")),
                                 ("list entry 'A (high turbulence)' choice ''", dict(spacing.DEFAULTS, category="A")),
                                 ("list entry 'fibreglass' choice ''", dict(spacing.DEFAULTS, wohler=10.0)),
                                 ("list entry '<custom>' choice ''", spacing.DEFAULTS)):
            self.assertEqual(spacing.TurbineSpacingFigures.spacing_settings({"choice": choice}), settings, choice)

    def test_a_sector_grows_to_the_first_tenth_past_its_least_spacing(self):
        ti = [0.14, 0.15, 0.16, 0.17, 0.15, 0.16, 0.5, 0.15, 0.16, 0.9]
        speeds = [10.0] * 6 + [0.3] + [10.0] * 3
        sector = np.array([0] * 7 + [1, 1, -1])
        values = {"Spd": np.array(speeds), "TI": np.array(ti)}
        model = spacing.turbine_spacing(values, "Spd", "TI", sector, sector >= 0, 3, spacing.DEFAULTS)
        # The calm step counts in its sector's intensities, in no bin.
        self.assertEqual((list(model["cells"]["count"][:, 9]), list(model["sector"]["count"])), ([6, 2, 0], [7, 2, 0]))
        binned = np.array(ti[:6] + ti[7:9], dtype="float32").astype("float64")
        ambient = binned.mean() + 1.28 * binned.std(ddof=1)
        limit = 0.18 * (0.75 + 5.6 / 10)
        for k, p in ((0, 0.75), (1, 0.25)):
            # The spacing at which the effective intensity reaches the limit.
            added = ((limit ** 4 - (1 - p) * ambient ** 4) / p) ** 0.5
            least = (1 / np.sqrt(added - ambient ** 2) - 1.5) * np.sqrt(0.7) / 0.8
            self.assertAlmostEqual(float(model["spacing"][k]), np.ceil(least * 10) / 10, places=4)
            self.assertTrue(model["compliant"][k])
        # A sector of no step shows no spacing; under a category whose limit
        # the ambient intensity alone exceeds it cannot comply.
        self.assertTrue(np.isnan(model["spacing"][2]) and model["compliant"][2])
        self.assertEqual(spacing.spacing_text(model["searched"][2]), "2")
        strict = spacing.turbine_spacing(values, "Spd", "TI", sector, sector >= 0, 3,
                                         dict(spacing.DEFAULTS, category="C"))
        self.assertEqual(list(strict["compliant"]), [False] * 3)
        self.assertEqual(spacing.spacing_text(strict["searched"][2]), "10")
        # No step with a valid direction: no ambient intensity, so neither
        # an effective intensity, a spacing nor a verdict.
        unknown = spacing.turbine_spacing(values, "Spd", "TI", sector, np.zeros(10, dtype=bool), 3, spacing.DEFAULTS)
        self.assertEqual(list(unknown["compliant"]), [None] * 3)
        self.assertTrue(np.isnan(unknown["spacing"]).all() and np.isnan(unknown["effective"][:, 9]).all())


class ShearBreakdowns(unittest.TestCase):
    def test_months_of_a_range_and_a_division_s_time_steps(self):
        # A range's calendar months, its end out: 15 November to 10
        # February touches four; one ending on the 1st does not touch it.
        touched = shear_breakdown.months_touched(pd.Timestamp("2019-11-15"), pd.Timestamp("2020-02-10"))
        self.assertEqual(touched, [(2019, 11), (2019, 12), (2020, 1), (2020, 2)])
        self.assertEqual(shear_breakdown.months_touched(pd.Timestamp("2019-03-01"), pd.Timestamp("2019-04-01")),
                         [(2019, 3)])
        # Columns' (least, most) counts: one count they share, "varies"
        # where they differ, either where a count may lie either side.
        j = judge.Judge(None, [])
        for counts, text, differs in (([(5, 5), (5, 5)], "5", False), ([(5, 5), (4, 4)], "varies", False),
                                      ([(5, 5), (4, 4)], "5", True), ([(5, 5), (5, 5)], "varies", True),
                                      ([], "0", False), ([(5, 5), (4, 5)], "varies", False),
                                      ([(5, 5), (4, 5)], "5", False), ([(5, 5), (4, 5)], "4", True)):
            j.differences = []
            j.compare_time_steps("here", text, counts)
            self.assertEqual(bool(j.differences), differs, (counts, text))


class VeerOfVanes(unittest.TestCase):
    def test_veer_of_each_step_and_its_limit(self):
        # Vanes at 80 and 40 m: 210 over 200 veers 25 per 100 m, 5 over 355
        # too (across north, not -875); one vane alone has none; 60 over 0
        # veers 150, above the limit, and 0 over 60 backs -150, which the
        # signed limit passes.
        index = pd.date_range("2019-03-01", periods=6, freq="h")
        d = sm.Frame("lidar", index, pd.Timedelta(hours=1),
                     {"Spd80m": np.full(6, 8.0), "Dir80m": np.array([210.0, 5.0, 90.0, np.nan, 60.0, 0.0]),
                      "Dir40m": np.array([200.0, 355.0, np.nan, 90.0, 0.0, 60.0])}, {})
        np.testing.assert_allclose(veer.veer_rates(d), [25.0, 25.0, np.nan, np.nan, 150.0, -150.0])
        # A vane the flags leave out at a step leaves it one vane: no veer.
        taken = {"Dir80m": np.ones(6, dtype=bool), "Dir40m": np.array([True, False, True, True, True, True])}
        np.testing.assert_allclose(veer.veer_rates(d, taken), [25.0, np.nan, np.nan, np.nan, 150.0, -150.0])
        surely, maybe = veer.veer_limited(d)
        self.assertEqual(surely.tolist(), [True, True, False, False, False, True])
        self.assertEqual(maybe.tolist(), surely.tolist())
        # Vanes at one height: no veer column, no limit.
        del d.values["Dir40m"]
        d.values["Dir80mB"] = np.full(6, 10.0)
        self.assertIsNone(veer.veer_limited(d))

    def test_veer_profile_across_north(self):
        # Each vane's vector mean weighted by the speed: 350 and 20 with
        # speeds 1 and 2 lie nearer 20; a lone 90 is 90.
        cases = [([350.0, 20.0], [1.0, 2.0], 10.1039), ([350.0, 10.0], [1.0, 1.0], 0.0), ([90.0], [5.0], 90.0)]
        for directions, speeds, mean in cases:
            self.assertAlmostEqual(veer.vector_mean(np.array(directions), np.array(speeds)), mean, places=3)
        # 350 at 40 m and 10 at 80 m veer 50 per 100 m from 330 at 0 m, not
        # back across 340; a vane without steps stays out of the fit, and
        # one height alone gives none.
        profile = [("Dir80m", 80.0, 5, 10.0), ("Dir40m", 40.0, 5, 350.0), ("Dir60m", 60.0, 0, None)]
        slope, intercept = veer.veer_fit(profile)
        self.assertAlmostEqual(slope, 50.0)
        self.assertAlmostEqual(intercept % 360.0, 330.0)
        self.assertIsNone(veer.veer_fit(profile[:1] + profile[2:]))


class VeerFrequencyBins(unittest.TestCase):
    """The absolute veers 11 to 149 per 100 m of vanes at 40 and 80 m: the
    nice range 0 to 160, whose minor step 10 makes 16 bins, doubled to 64
    of 2.5, so many whatever bins a table shows."""

    @classmethod
    def setUpClass(cls):
        veers = [26, 51, 76, 149, 11, 101]
        cls.folder, cls.wb = mast_of_steps("Dir80m,Dir40m", [f"{0.4 * v},0" for v in veers])
        cls.veers = np.array(veers, dtype=float)

    def differences(self, edges):
        at = np.clip(np.searchsorted(edges, self.veers, side="right") - 1, 0, len(edges) - 2)
        cells = [[f"{a:.1f}", f"{b:.1f}", str(int(np.sum(at == k))), f"{100.0 * np.sum(at == k) / 6:.3f}"]
                 for k, (a, b) in enumerate(zip(edges, edges[1:]))] + [["All bins", "", "6", "100.000"]]
        table = {"kind": "Wind Shear", "source": "window", "window": 1, "grid": 1, "choice": "", "datasets": ["mast"],
                 "columns": [], "headings": ["Bin Endpoints (°/100m) Lower", "Bin Endpoints (°/100m) Upper",
                                             "Occurrences", "Frequency (%)"],
                 "rows": [str(k + 1) for k in range(len(cells) - 1)] + [""], "cells": cells}
        model = judge.Judge(self.wb, [{"id": "mast", "name": "mast", "columns": []}])
        model.window_veer_frequency({"name": "all"}, table)
        return model.differences

    def test_the_bins_are_the_distribution_s_whatever_ends_the_table_shows(self):
        edges = [2.5 * k for k in range(65)]
        self.assertEqual(self.differences(edges), [])
        for name, shown in (("a bin dropped", edges[:10] + edges[11:]), ("the last bin dropped", edges[:-1])):
            with self.subTest(name):
                # Each bin's count fits its shown ends: only the layout is wrong.
                self.assertNotEqual(self.differences(shown), [])


class VeerBreakdownBins(unittest.TestCase):
    """The veer by bins of the 80 m speed, 2.3 to 9.7 m/s: the nice range 2
    to 10, whose minor step 0.5 makes 16 bins, doubled to 32 of 0.25, so
    many whatever bins a table shows."""

    @classmethod
    def setUpClass(cls):
        cls.speeds = np.array([2.3, 4.1, 5.6, 7.2, 9.7, 3.3])
        cls.folder, cls.wb = mast_of_steps("Spd80m,Dir80m,Dir40m", [f"{v},10,0" for v in cls.speeds])

    def differences(self, edges):
        at = np.clip(np.searchsorted(edges, self.speeds, side="right") - 1, 0, len(edges) - 2)
        cells = [[f"{a:.2f}", f"{b:.2f}", str(int(np.sum(at == k)))] for k, (a, b) in enumerate(zip(edges, edges[1:]))]
        table = {"kind": "Wind Shear", "source": "window", "window": 1, "grid": 1, "choice": "", "datasets": ["mast"],
                 "columns": ["mast~Spd80m"], "headings": ["Bin Endpoints (m/s) Lower", "Bin Endpoints (m/s) Upper",
                                                         "Time Steps in Bin"],
                 "rows": [str(k + 1) for k in range(len(cells))], "cells": cells}
        model = judge.Judge(self.wb, [{"id": "mast", "name": "mast", "columns": []}])
        model.window_veer_profile({"name": "all"}, table)
        return model.differences

    def test_the_bins_are_the_column_s_whatever_ends_the_table_shows(self):
        edges = [2 + 0.25 * k for k in range(33)]
        self.assertEqual(self.differences(edges), [])
        for name, shown in (("a bin dropped", edges[:5] + edges[6:]), ("the last bin dropped", edges[:-1])):
            with self.subTest(name):
                # Each bin's steps fit its shown ends: only the layout is wrong.
                self.assertNotEqual(self.differences(shown), [])


# Two speeds of a mast over two hours and an hourly reference whose
# second hour is missing.
PROFILED = """Timestamp,Spd80m,Spd50m
01/03/19 00:00,5,4.5
01/03/19 00:10,3.99,3
01/03/19 00:20,6,
01/03/19 00:30,4,3.5
01/03/19 00:40,7,6
01/03/19 00:50,,5
01/03/19 01:00,8,7
01/03/19 01:10,9,8
01/03/19 01:20,,
01/03/19 01:30,,
01/03/19 01:40,,
01/03/19 01:50,,
"""
PROFILED_REFERENCE = """Timestamp,Spd50m
01/03/19 00:00,5
01/03/19 01:00,
"""


THREE_HEIGHTS = """Timestamp,Spd80m,Spd50m,Spd40m
01/03/19 00:00,8,7,6
01/03/19 01:00,9,8,
01/03/19 02:00,10,9,8
01/03/19 03:00,8,6,6
01/03/19 04:00,6,5,5
"""
# An hour of ten-minute readings at two heights: on the hourly grid the
# means 7 and 34 / 6 m/s.
TWO_HEIGHTS_TEN_MINUTES = """Timestamp,Spd80m,Spd50m
01/03/19 00:00,6,5
01/03/19 00:10,8,5
01/03/19 00:20,6,5
01/03/19 00:30,8,5
01/03/19 00:40,6,5
01/03/19 00:50,8,9
"""
# The 40 m speed is iced at the third hour, the 80 m suspect at the fourth.
THREE_HEIGHTS_FLAGS = """dataset,column,flag,first,last
lidar,Spd40m,Icing,2,2
lidar,Spd80m,Suspect,3,3
"""


class ShearByHeightWithinEachDataset(unittest.TestCase):
    """Profiles of two of a dataset's three heights, all three its
    profiles' columns."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        for name, text in (("lidar.csv", THREE_HEIGHTS), ("mast.csv", TWO_HEIGHTS_TEN_MINUTES),
                           ("flags.csv", THREE_HEIGHTS_FLAGS)):
            with open(os.path.join(cls.folder.name, name), "w") as f:
                f.write(text)
        cls.wb = sm.Workbook(cls.folder.name, [("lidar", "lidar.csv"), ("mast", "mast.csv")])

    def test_a_profile_counts_the_steps_every_column_of_the_dataset_s_profiles_holds(self):
        # The second hour lacks the 40 m speed and the third's is iced: of
        # the 80 and 50 m profile the first, fourth and fifth hours are
        # left; of unflagged data only, the fourth's suspect 80 m is out too.
        # Without concurrency each column keeps its own steps.
        columns = ["Spd80m", "Spd50m", "Spd40m"]
        profile = ["Spd80m", "Spd50m"]
        unflagged = {"flags": {"selected": [sm.UNFLAGGED]}}
        for selection, steps in (({}, [0, 3, 4]), (unflagged, [0, 4])):
            together = cf.within_each_dataset(self.wb, "lidar", columns, profile, selection)
            self.assertEqual(list(np.flatnonzero(together)), steps)
            alpha = [np.log([8 / 7, 9 / 8, 10 / 9, 8 / 6, 6 / 5][k]) / np.log(80 / 50) for k in steps]
            self.assertAlmostEqual(cf.time_series_exponent(self.wb, "lidar", [80, 50], selection, together),
                                   float(np.mean(alpha)), places=6)
        self.assertEqual(int(self.wb.valid("lidar", "Spd50m", {}).sum()), 5)

    def test_an_exponent_on_another_grid_is_of_the_dataset_read_there(self):
        # On the hourly grid the one hour's exponent is that of the hour's
        # mean speeds, not the mean of the ten-minute steps' exponents.
        hourly = cf.time_series_exponent(self.wb, "mast", [80, 50], {"grid": "lidar"})
        self.assertAlmostEqual(hourly, float(np.log(7 / (34 / 6)) / np.log(80 / 50)), places=5)
        own = np.mean([np.log(u80 / u50) for u80, u50 in ((6, 5), (8, 5)) * 2 + ((6, 5), (8, 9))]) / np.log(1.6)
        self.assertAlmostEqual(cf.time_series_exponent(self.wb, "mast", [80, 50], {}), float(own), places=5)

    def test_the_comparison_s_table_counts_within_each_dataset_under_concurrency_across_datasets(self):
        # The filter holds "within each dataset" at the shear by height
        # comparison under concurrency across datasets: both profiles of the
        # dataset show its three common steps, not each column's own.
        columns = [{"id": c, "label": c} for c in ("Spd80m", "Spd50m", "Spd40m")]
        model = judge.Judge(self.wb, [{"id": "lidar", "name": "lidar", "columns": columns}])
        shown = [f"{np.mean([np.log(u80 / u) / np.log(80 / z) for u80, u in speeds]):.3f}"
                 for z, speeds in ((50, ((8, 7), (8, 6), (6, 5))), (40, ((8, 6), (8, 6), (6, 5))))]
        for steps, differing in (("3", 0), ("5", 1), ("<varies>", 1)):
            model.differences, model.unjudged = [], []
            table = {"kind": "RSD Comparison", "source": "window", "window": 519, "grid": 1,
                     "choice": "list entry 'Shear by height comparison'", "columns": [],
                     "headings": ["lidar Sensor Heights", "lidar Time Steps", "lidar Shear Exponent"],
                     "rows": ["", ""], "cells": [["80m & 50m", steps, shown[0]], ["80m & 40m", "3", shown[1]]]}
            model.table({"name": "across", "concurrency": True}, table)
            self.assertEqual((len(model.differences), model.unjudged), (differing, []), model.differences)
        self.assertEqual(cf.scope_at_the_test({"name": "across", "concurrency": True}), {"name": "across"})


class SpeedShearOfOneDataset(unittest.TestCase):
    """The wind shear window's speed shear of a dataset chosen alone: its
    three speeds, one with a blank and an iced hour."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        for name, text in (("lidar.csv", THREE_HEIGHTS), ("flags.csv", THREE_HEIGHTS_FLAGS)):
            with open(os.path.join(cls.folder.name, name), "w") as f:
                f.write(text)
        cls.wb = sm.Workbook(cls.folder.name, [("lidar", "lidar.csv")])

    def differing(self, selection, entry, rows, cells):
        """The (row, heading) of each figure of a one-dataset breakdown
        that differs from the model."""
        columns = [{"id": c, "label": c.replace("Spd", "Spd ")} for c in ("Spd80m", "Spd50m", "Spd40m")]
        model = judge.Judge(self.wb, [{"id": "lidar", "name": "lidar", "columns": columns}])
        table = {"kind": "Wind Shear", "source": "window", "window": 535, "grid": 1, "datasets": ["lidar"],
                 "columns": [], "choice": f"list entry 'lidar' list entry 'mean speed shear' list entry '{entry}'",
                 "headings": ["Time Steps"] + [f"Simple Mean Wind Speed (m/s) Spd {z}m" for z in (80, 50, 40)],
                 "rows": rows, "cells": cells}
        model.table(dict(selection, name="s"), table)
        self.assertEqual(model.unjudged, [])
        return [re.search(r"row '(.*?)', '(.*?)'", d["where"]).groups()[0] for d in model.differences]

    def test_each_speed_counts_its_own_steps_and_under_concurrency_those_all_hold(self):
        # The 40 m speed is blank at 01:00 and iced at 02:00: without
        # concurrency those hours' counts vary and its mean is blank; under
        # concurrency they hold no step. Of unflagged data the suspect 80 m
        # speed, which the least speed reads, leaves 03:00 with no step.
        hours = [f"{h:02d}:00 - {h + 1:02d}:00" for h in range(24)] + ["All"]
        nothing = [["0", "", "", ""]] * 19
        own = [["1", "8.000", "7.000", "6.000"], ["varies", "9.000", "8.000", ""], ["varies", "10.000", "9.000", ""],
               ["1", "8.000", "6.000", "6.000"], ["1", "6.000", "5.000", "5.000"]] + nothing + \
            [["varies", "8.200", "7.000", "5.667"]]
        together = [own[0], ["0", "", "", ""], ["0", "", "", ""], own[3], own[4]] + nothing + \
            [["3", "7.333", "6.000", "5.667"]]
        unflagged = {"flags": {"selected": [sm.UNFLAGGED]}}
        self.assertEqual(self.differing({}, "hour of day", hours, own), [])
        self.assertEqual(self.differing({"concurrency": True}, "hour of day", hours, together), [])
        self.assertEqual(self.differing({}, "hour of day", hours, together), ["01:00 - 02:00"] * 3 +
                         ["02:00 - 03:00"] * 3 + ["All"] * 3)
        self.assertEqual(self.differing(unflagged, "hour of day", hours, own), ["03:00 - 04:00"] * 4 + ["All"] * 3)

    def test_a_month_of_the_year_is_named_in_full(self):
        months = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
                  "November", "December", "All"]
        whole = ["3", "7.333", "6.000", "5.667"]
        cells = [["0", "", "", ""]] * 2 + [whole] + [["0", "", "", ""]] * 9 + [whole]
        self.assertEqual(self.differing({"concurrency": True}, "month of year", months, cells), [])
        self.assertEqual(self.differing({"concurrency": True}, "month of year", months, [whole] + cells[1:]),
                         ["January"] * 4)


class SpeedShearBreakdownsOfOneDataset(SpeedShearOfOneDataset):
    """The two-way breakdowns and the exponent's frequency of the three
    speeds of a dataset chosen alone."""

    def judged(self, selection, entry, rows, headings, cells):
        columns = [{"id": c, "label": c.replace("Spd", "Spd ")} for c in ("Spd80m", "Spd50m", "Spd40m")]
        model = judge.Judge(self.wb, [{"id": "lidar", "name": "lidar", "columns": columns}])
        table = {"kind": "Wind Shear", "source": "window", "window": 535, "grid": 1, "datasets": ["lidar"],
                 "columns": [], "choice": f"list entry 'lidar' {entry}", "headings": headings, "rows": rows,
                 "cells": cells}
        model.table(dict(selection, name="s"), table)
        self.assertEqual(model.unjudged, [])
        return [re.search(r"row '(.*?)', '(.*?)'", d["where"]).groups() for d in model.differences]

    def test_a_year_and_month_cell_is_the_fit_of_the_steps_of_both(self):
        # Under concurrency 00:00, 03:00 and 04:00 of March 2019 count: the
        # power law through their means at 80, 50 and 40 m.
        means = np.array([22 / 3, 6.0, 17 / 3])
        exponent = np.polyfit(np.log([80.0, 50.0, 40.0]), np.log(means), 1)[0]
        months = ["January", "February", "March", "April", "May", "June", "July", "August", "September",
                  "October", "November", "December", "All Months"]
        headings = [f"Power Law Exponent {m}" for m in months]
        row = ["", "", f"{exponent:.3f}"] + [""] * 9 + [f"{exponent:.3f}"]
        entry = "list entry 'mean speed shear' list entry 'year and month'"
        together = {"concurrency": True}
        self.assertEqual(self.judged(together, entry, ["2019", "All"], headings, [row, row]), [])
        for name, rows, cells, differing in (
                ("a year left out", ["All"], [row], [("rows", "Year")]),
                ("a month of no step fitted", ["2019", "All"], [[row[2]] + row[1:], row],
                 [("2019", "Power Law Exponent January")]),
                ("the fit of every hour", ["2019", "All"], [row, [""] * 2 + ["0.100"] + row[3:]],
                 [("All", "Power Law Exponent March")])):
            with self.subTest(name):
                self.assertEqual(self.judged(together, entry, rows, headings, cells), differing)

    def test_the_exponent_s_time_series_is_of_every_step_the_flags_and_concurrency_take(self):
        # Each hour's speeds make an exponent, of 01:00 and 02:00 (the 40 m
        # speed blank and iced) of two heights; under concurrency those
        # two none. A condition does not narrow the time series; unflagged
        # data leaves 03:00 its 50 and 40 m speeds.
        speeds = [[8, 7, 6], [9, 8, None], [10, 9, None], [8, 6, 6], [6, 5, 5]]  # the iced 40 m left out

        def fitted(hours, dropped=None):
            out = []
            for h in hours:
                held = [(z, v) for k, (z, v) in enumerate(zip((80.0, 50.0, 40.0), speeds[h]))
                        if v is not None and (h, k) != dropped]
                out.append(np.polyfit(np.log([z for z, _ in held]), np.log([v for _, v in held]), 1)[0])
            return out

        model = judge.Judge(self.wb, [{"id": "lidar", "name": "lidar", "columns": []}])
        condition = {"conditions": [{"dataset": "lidar", "column": "Spd80m", "from": 9.0, "to": 100.0}]}
        for selection, expected in (({}, fitted(range(5))), ({"concurrency": True}, fitted([0, 3, 4])),
                                    (condition, fitted(range(5))),
                                    ({"flags": {"selected": [sm.UNFLAGGED]}}, fitted(range(5), dropped=(3, 0)))):
            with self.subTest(selection=selection):
                np.testing.assert_allclose(model.step_exponents(selection, "lidar"), expected, rtol=1e-9, atol=1e-12)


class ShearByHour(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        for name, text in (("mast.csv", PROFILED), ("ref.csv", PROFILED_REFERENCE),
                           ("flags.csv", FLAGS.splitlines()[0])):
            with open(os.path.join(cls.folder.name, name), "w") as f:
                f.write(text)
        cls.wb = sm.Workbook(cls.folder.name, [("mast", "mast.csv"), ("ref", "ref.csv")])

    def test_an_hour_counts_the_steps_all_its_speeds_hold_with_the_nearest_at_4_m_s(self):
        # Of the first hour the steps all speeds hold with 80 m at 4 m/s or
        # more (3.99 is out, 4 in); under concurrency across datasets only
        # those the reference's speed holds too, read on the mast's steps;
        # in hours under a condition on the reference, the mast's first hour
        # as the mean of its five readings (80 m 5.198 m/s).
        columns = [{"id": c, "label": c.replace("Spd", "Spd ")} for c in ("Spd80m", "Spd50m")]
        model = judge.Judge(self.wb, [{"id": "mast", "name": "mast", "columns": columns},
                                      {"id": "ref", "name": "ref", "columns": []}])
        whole = {"name": "whole"}
        together = {"name": "together", "concurrency": True}
        hours = {"name": "hours", "grid": "ref",
                 "conditions": [{"dataset": "ref", "column": "Spd50m", "from": 0.0, "to": 100.0}]}
        for selection, steps, means, differing in (
                (whole, ["3", "2", "5"], ["5.333", "8.500", "6.600"], []),
                (whole, ["4", "2", "5"], ["5.333", "8.500", "6.600"], ["00:00 - 01:00 Time Steps"]),
                (whole, ["3", "2", "5"], ["5.398", "8.500", "6.600"], ["00:00 - 01:00 mean"]),
                (together, ["3", "0", "3"], ["5.333", "", "5.333"], []),
                (together, ["3", "2", "5"], ["5.333", "8.500", "6.600"],
                 ["01:00 - 02:00 Time Steps", "01:00 - 02:00 mean", "All Time Steps", "All mean"]),
                (hours, ["1", "0", "1"], ["5.198", "", "5.198"], []),
                (hours, ["5", "0", "5"], ["5.198", "", "5.198"], ["00:00 - 01:00 Time Steps", "All Time Steps"])):
            model.differences = []
            table = {"kind": "WIND_SHEAR_AND_SPEED_BY_HOUR", "source": "report", "dataset": "mast",
                     "rows": ["00:00 - 01:00", "01:00 - 02:00", "All"],
                     "headings": ["Time Steps", "Simple Mean Wind Speed (m/s) Spd 80m"],
                     "cells": [[n, m] for n, m in zip(steps, means)]}
            model.report_WIND_SHEAR_AND_SPEED_BY_HOUR(selection, table)
            found = [re.search(r"row '(.*?)', '(.*?)'", d["where"]).groups() for d in model.differences]
            self.assertEqual([f"{r} {'Time Steps' if h == 'Time Steps' else 'mean'}" for r, h in found], differing,
                             (selection["name"], steps, means))


class BinsOfAHistogram(unittest.TestCase):
    """The bin each value of a histogram lies in, and those it may lie in."""

    def test_a_value_s_bin_and_those_it_may_lie_in(self):
        edges = [0.0, 5.0, 10.0, 355.0, 360.0]
        values = np.array([0.0, 4.9999, 5.0, 9.9995, 357.0, 360.0, 360.02, 360.1, -0.5, 0.0004, 359.9993])
        # (rounding of the value, a direction read through its speed's
        # components, (bin, lowest, highest, other end's bin) of each value)
        cases = [(0.0, False, ([0, 0, 1, 1, 3, 3, 3, -1, -1, 0, 3], [0, 0, 1, 1, 3, 3, 3, -1, -1, 0, 3],
                               [0, 0, 1, 1, 3, 3, 3, -1, -1, 0, 3], [-1] * 11)),
                 (1e-3, False, ([0, 0, 1, 1, 3, 3, 3, -1, -1, 0, 3], [0, 0, 0, 1, 3, 3, 3, -1, -1, 0, 3],
                                [0, 1, 1, 2, 3, 3, 3, -1, -1, 0, 3], [-1] * 11)),
                 # Within its rounding of north in the first bin or the last.
                 (1e-3, True, ([0, 0, 1, 1, 3, 3, 3, -1, -1, 0, 3], [0, 0, 0, 1, 3, 3, 3, -1, -1, 0, 3],
                               [0, 1, 1, 2, 3, 3, 3, -1, -1, 0, 3], [3, -1, -1, -1, -1, 0, 0, -1, -1, 3, 0]))]
        for band, wrap, expected in cases:
            with self.subTest(band=band, wrap=wrap):
                got = histogram.bins_of_values(values, edges, band, wrap)
                self.assertEqual([list(x) for x in got], [list(x) for x in expected])




class FrequencyBySector(unittest.TestCase):
    """A step counts in its direction's sector when its speed reaches the
    calm threshold, else as calm; a mean near a sector's end or the
    threshold may lie either side."""

    def test_a_reading_on_a_boundary_is_the_next_sector_s_and_the_threshold_is_not_calm(self):
        # Four sectors of 90 degrees: boundaries at 45, 135, 225 and 315.
        directions = np.array([45.0, 44.9, 360.0, 10.0, 10.0, 315.0, 360.002])
        speeds = np.array([5.0, 5.0, 5.0, 3.0, 2.99, 1.0, 5.0])
        counts = rose.frequency_by_sector(directions, speeds, False, False, 4)
        self.assertEqual((list(counts["least"]), list(counts["most"])), ([3, 1, 0, 0], [3, 1, 0, 0]))
        # 360.002 is in no sector; the calm of 315 counts in the whole.
        self.assertEqual((counts["calm"], counts["total"]), ((2, 2), 6))

    def test_an_averaged_step_near_an_end_or_the_threshold_bounds_both_sides(self):
        directions = np.array([44.9999, 100.0, 100.0])
        speeds = np.array([5.0, 3.00001, 8.0])
        counts = rose.frequency_by_sector(directions, speeds, True, True, 4)
        self.assertEqual((list(counts["least"]), list(counts["most"])), ([0, 1, 0, 0], [1, 3, 0, 0]))
        self.assertEqual((counts["calm"], counts["total"]), ((0, 1), 3))

class PeriodicMaxima(unittest.TestCase):
    """An hourly record of January to March 2019: January 85 % valid,
    February 75 %, March whole; a peak in each month."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        times = pd.date_range("2019-01-01", "2019-03-31 23:00", freq="60min")
        speeds = np.full(len(times), 5.0)
        for day, peak in (("2019-01-10 12:00", 20.0), ("2019-02-10 12:00", 30.0), ("2019-03-10 12:00", 25.0)):
            speeds[times.get_loc(pd.Timestamp(day))] = peak
        blank = (times < pd.Timestamp("2019-01-01") + pd.Timedelta(hours=112)) | \
            ((times >= pd.Timestamp("2019-02-01")) & (times < pd.Timestamp("2019-02-08")))
        with open(os.path.join(cls.folder.name, "hours.csv"), "w") as f:
            f.write("Timestamp,Spd80m\n")
            for t, v, b in zip(times, speeds, blank):
                f.write(t.strftime("%d/%m/%y %H:%M") + "," + ("" if b else f"{v}") + "\n")
        with open(os.path.join(cls.folder.name, "flags.csv"), "w") as f:
            f.write(FLAGS.splitlines()[0])
        cls.probe = extreme.ExtremeWindsFigures()
        cls.probe.wb = sm.Workbook(cls.folder.name, [("hours", "hours.csv")])

    def test_a_period_is_valid_by_its_months_coverage_and_leftover_months_make_none(self):
        cases = [({}, 1, [20.0, 25.0], 0.25), ({}, 2, [], 2 / 12), ({}, 3, [], 0.25), ({}, 4, [], 0.0),
                 # A period of the selection sets the range; each period's
                 # coverage is of its whole months.
                 ({"period": {"from": "2019-02-15T00:00:00", "to": "2019-03-20T00:00:00"}}, 1, [25.0], 2 / 12),
                 ({"flags": {"selected": ["No such flag"]}}, 1, [], 0.25)]
        for selection, months, peaks, years in cases:
            with self.subTest(selection=selection, months=months):
                self.assertEqual(self.probe.periodic_maxima("hours", "Spd80m", dict(selection, name="s"), months),
                                 (peaks, years))

    def test_the_ranked_peaks_plotting_positions(self):
        peaks = [3.0, 1.0, 5.0, 2.0, 4.0]
        singles = [round(100 * extreme.cdf_of_rank(r, peaks, 5.0)[0], 2) for r in range(1, 6)]
        self.assertEqual(singles, [83.33, 66.67, 50.0, 33.33, 16.67])
        # Five peaks in 2.5 years: two a year, the annual CDF the square.
        self.assertAlmostEqual(extreme.cdf_of_rank(1, peaks, 2.5)[1], (5 / 6) ** 2)
        # Of 53 storms in a year the least peak's annualized CDF, (1/54)^53,
        # underflows the single precision the fit keeps it in.
        self.assertEqual(extreme.cdf_of_rank(53, [0.0] * 53, 1.0)[1], 0.0)
        self.assertGreater(extreme.cdf_of_rank(46, [0.0] * 53, 1.0)[1], 0.0)
        self.assertEqual(extreme.months_touched(pd.Timestamp("2019-03-15"), pd.Timestamp("2021-09-01")), 30)


class IndependentStorms(unittest.TestCase):
    """An hourly January 2019 of 5 m/s but for runs at or above the storms'
    threshold of 15 m/s: at hours 10 to 12 (16, 18, 15), at hour 60 (47
    hours after), at hours 109 and 110 (20, 20; 48 hours after), a 14.99 at
    hour 200, a blank at hour 300 and 19 at hours 400 and 402 about it."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        times = pd.date_range("2019-01-01", "2019-01-31 23:00", freq="60min")
        speeds = np.full(len(times), 5.0)
        for hour, value in ((10, 16.0), (11, 18.0), (12, 15.0), (60, 17.0), (109, 20.0), (110, 20.0),
                            (200, 14.99), (300, np.nan), (400, 19.0), (402, 19.0)):
            speeds[hour] = value
        with open(os.path.join(cls.folder.name, "hours.csv"), "w") as f:
            f.write("Timestamp,Spd80m\n")
            for t, v in zip(times, speeds):
                f.write(t.strftime("%d/%m/%y %H:%M") + "," + ("" if np.isnan(v) else f"{v}") + "\n")
        with open(os.path.join(cls.folder.name, "flags.csv"), "w") as f:
            f.write(FLAGS.splitlines()[0])
        cls.probe = extreme.ExtremeWindsFigures()
        cls.probe.wb = sm.Workbook(cls.folder.name, [("hours", "hours.csv")])

    def test_runs_merge_while_the_steps_between_last_less_than_the_separation(self):
        cases = [({}, [(10, 60, 18.0, 11), (109, 110, 20.0, 109), (400, 402, 19.0, 400)], 31),
                 # A period cuts the storms it leaves out and the record.
                 ({"period": {"from": "2019-01-03T00:00:00", "to": "2019-01-10T00:00:00"}},
                  [(60, 60, 17.0, 60), (109, 110, 20.0, 109)], 7),
                 ({"flags": {"selected": ["No such flag"]}}, [], 31)]
        for selection, storms, days in cases:
            with self.subTest(selection=selection):
                found, years = self.probe.storms("hours", "Spd80m", dict(selection, name="s"))
                self.assertEqual(found, storms)
                self.assertAlmostEqual(years, days / 365.24, places=6)

    def test_a_gap_of_the_separation_or_more_starts_a_storm(self):
        steps = np.array([0, 1, 49, 98, 99])
        values = np.array([1.0, 3.0, 2.0, 3.0, 3.0], dtype="float32")
        # 47 hours between 1 and 49 merge, 48 between 49 and 98 do not; the
        # first of equal peaks is the storm's.
        self.assertEqual(extreme.storms_in(steps, values, 3600, 48.0), [(0, 49, 3.0, 1), (98, 99, 3.0, 98)])
        self.assertEqual(len(extreme.storms_in(steps, values, 3600, 0.0)), 3)
        self.assertEqual(extreme.storms_in(steps[:0], values[:0], 3600, 48.0), [])
        self.assertAlmostEqual(extreme.storm_record_years(pd.Timestamp("2019-01-01 12:00"),
                                                          pd.Timestamp("2019-01-03 00:10")), 3 / 365.24, places=6)

    def test_a_storms_table_and_a_results_list_are_judged_row_by_row(self):
        model = judge.Judge(self.probe.wb, [{"id": "hours", "name": "hours",
                                             "columns": [{"id": "Spd80m", "label": "Spd80m"}]}])
        storms = [["2019-01-01 10:00", "2019-01-03 13:00", "2019-01-01 11:30", "18.000"],
                  ["2019-01-05 13:00", "2019-01-05 15:00", "2019-01-05 13:30", "20.000"],
                  ["2019-01-17 16:00", "2019-01-17 19:00", "2019-01-17 16:30", "19.000"]]
        tab = "tab 'Method of Independent Storms' choice 'Peak wind speeds'"

        def table(headings, rows, cells, source="window"):
            return {"kind": "Extreme Winds", "source": source, "window": 516, "grid": 4478, "choice": tab,
                    "columns": ["hours~Spd80m"], "rows": rows, "headings": headings, "cells": cells,
                    "dataset": "hours", "column": "Spd80m"}
        headings = ["Storm Start", "Storm End", "Storm Peak", "Peak Value (m/s)"]
        results = ["Vref (50 yr) (m/s)"]
        whole, none = {"name": "whole"}, {"name": "none", "flags": {"selected": ["No such flag"]}}
        for selection, shown, differences in (
                (whole, table(headings, ["1", "2", "3"], storms), 0),
                # The 47 hours between the first two runs split: the row
                # count, the first storm's end and every later storm differ.
                # A peak's time at its step's start differs in each row.
                (whole, table(headings, ["1", "2", "3", "4"], [storms[0][:1] + ["2019-01-01 13:00"] + storms[0][2:],
                                                               ["2019-01-03 12:00", "2019-01-03 13:00",
                                                                "2019-01-03 12:30", "17.000"]] + storms[1:]), 14),
                (whole, table(headings, ["1", "2", "3"], [r[:2] + [r[2][:-2] + "00"] + r[3:] for r in storms]), 3),
                (whole, table(results, ["Method of Independent Storms", "EWTS II (Exact)"], [["30.000"], ["n/a"]]), 0),
                (none, table(results, ["Method of Independent Storms", "EWTS II (Exact)"], [["30.000"], ["n/a"]]), 1),
                (none, dict(table(results, ["Method of Independent Storms"], [["30.000"]], "report"),
                            kind="EXTREME_WIND_RESULTS"), 1)):
            with self.subTest(selection=selection["name"], rows=shown["rows"], cells=shown["cells"]):
                model.differences, model.unjudged = [], []
                model.table(dict(selection), shown)
                self.assertEqual((len(model.differences), model.unjudged), (differences, []))

    def test_the_simple_fit_is_least_squares_of_the_annual_reduced_variates(self):
        # Ten peaks over 2.5 years (four a year) lying on the annual Gumbel
        # of mode 20 and scale 2: the fit finds both, and its 50-year speed.
        n, years = 10, 2.5
        y = -np.log(-np.log(np.arange(1, n + 1) / (n + 1))) - np.log(n / years)
        scale, mode, variates = extreme.simple_gumbel(list(20.0 + 2.0 * y[::-1]), years)
        self.assertAlmostEqual(scale, 2.0, places=4)
        self.assertAlmostEqual(mode, 20.0, places=4)
        self.assertTrue(np.allclose(variates, y, atol=1e-6))
        self.assertAlmostEqual(extreme.simple_speed((scale, mode, variates), 50.0),
                               20.0 - 2.0 * np.log(-np.log(0.98)), places=3)
        self.assertIsNone(extreme.simple_gumbel([5.0, 5.0, 5.0], years))
        self.assertIsNone(extreme.simple_gumbel([5.0], years))



class PowerCurveValidity(unittest.TestCase):
    """The power-curve validity window's speed bins and its variables'
    points within and out of range, on the fixture's mast."""

    setUpClass = SelectionModel.__dict__["setUpClass"]
    fresh_workbook = SelectionModel.__dict__["fresh_workbook"]

    class Model(adf.AirDensityFigures, pcv.PowerCurveValidityFigures):
        def __init__(self, wb):
            self.wb = wb

    def test_the_bins_run_from_0_to_the_first_multiple_of_their_width_at_or_past_25(self):
        for width, count, last in ((3.0, 10, 27.0), (2.0, 14, 26.0), (0.05, 26, 25.0), (5.0, 6, 25.0)):
            edges = pcv.pcv_edges(width)
            self.assertEqual((len(edges), edges[-1]), (count, last), width)

    def test_a_speed_on_an_edge_joins_the_bin_above_and_a_limit_is_in_range(self):
        model = self.Model(self.fresh_workbook())
        frame, groups = model.pcv_groups("mast", "Spd", {})
        # Speeds 4, 6, 8, 10, 10 at steps 0, 1, 5, 6, 7: 6 m/s opens 6-9.
        self.assertEqual([list(np.flatnonzero(groups[b])) for b in ((3.0, 6.0), (6.0, 9.0), (9.0, 12.0))],
                         [[0], [1, 5], [6, 7]])
        self.assertEqual((int(groups["All speed bins"].sum()), int(groups["All data"].sum())), (5, 12))
        # The temperature of 2 at steps 6 and 7 is out of 1 to 1.5, on the
        # limit of 1 to 2 in.
        for limits, out in (((1.0, 1.5), [6, 7]), ((1.0, 2.0), []), ((1.5, 3.0), [])):
            valid, outside = model.pcv_points("mast", "T", limits, {}, groups[(9.0, 12.0)], False)
            self.assertEqual((list(np.flatnonzero(valid)), list(np.flatnonzero(outside))), ([6, 7], out), limits)
        # Over all data the temperature's valid steps under a flag selection
        # that takes none of its steps: no point there.
        valid, _ = model.pcv_points("mast", "T", (1.0, 1.5), {"flags": {"selected": ["Suspect"]}},
                                    groups["All data"], True)
        self.assertEqual(int(valid.sum()), 0)

    def test_a_table_per_bin_shows_every_bin_in_its_place(self):
        # Speeds 4, 6, 8, 10, 10: one step in 3-6, two in 6-9 and 9-12.
        counts = {3: 1, 6: 2, 9: 2}
        rows = [f"{a} - {a + 3} m/s" for a in range(0, 27, 3)]
        for name, shown, differ in (("every bin", rows, []), ("the first bin dropped", rows[1:], ["number", "end"]),
                                    ("two bins swapped", [rows[1], rows[0]] + rows[2:], ["end"])):
            with self.subTest(name):
                table = {"kind": "Power Curve Validity", "source": "window", "window": 1, "grid": 4756, "choice": "",
                         "datasets": ["mast"], "columns": ["mast~Spd"], "headings": ["Total Data Points"],
                         "rows": shown + ["All speed bins", "All data"],
                         "cells": [[str(counts.get(int(row.split()[0]), 0))] for row in shown] + [["5"], ["12"]]}
                model = judge.Judge(self.fresh_workbook(), [{"id": "mast", "name": "mast", "columns": []}])
                model.window_Power_Curve_Validity({"name": "all"}, table)
                # What differs: the number of bins, a bin's ends.
                found = [d["where"].rsplit("'", 2)[-2] for d in model.differences]
                self.assertEqual(sorted({"number" if "number" in w else "end" for w in found}), sorted(differ), found)


    @staticmethod
    def standard_pressure(z):
        return 101.325 * (1.0 - 0.0065 * z / 288.15) ** 5.2586436

    @staticmethod
    def density(celsius, z, kpa=None):
        """The moist-air density of the pressure (the standard atmosphere's
        at altitude z unless given) and 50 % humidity, worked out in double
        precision."""
        kelvin = celsius + 273.15
        kpa = PowerCurveValidity.standard_pressure(z) if kpa is None else kpa
        vapour = 2.05e-5 * np.exp(0.0631846 * kelvin)
        return (kpa / 0.287058 - vapour / 1000.0 * 0.5 * 1.316746) / kelvin

    def test_the_air_density_of_a_temperature_and_the_standard_atmosphere(self):
        # 2 m above the site (101.301 kPa), at 2 and 25 degrees.
        for celsius, expected in ((2.0, 1.28081), (25.0, 1.17674)):
            got = float(pcv.moist_air_density(np.float32(celsius + 273.15), pcv.isa_pressure(2.0), 50.0))
            self.assertAlmostEqual(got / self.density(celsius, 2.0), 1.0, delta=1e-6, msg=celsius)
            self.assertAlmostEqual(got, expected, places=5, msg=celsius)
        # Beyond 333.15 K the gas law's temperature is held, the vapour's not.
        hot = float(pcv.moist_air_density(np.float32(343.15), np.float32(100.0), 0.0))
        self.assertAlmostEqual(hot, 100.0 / 0.287058 / 333.15, places=5)

    def test_a_temperature_not_valid_by_default_gives_the_standard_atmosphere_and_its_flag(self):
        wb = self.fresh_workbook()
        mast = wb.datasets["mast"]
        # Step 0 holds a speed and no temperature; step 3 nothing (a gap of
        # the logger's, which has no density); step 4's temperature is iced.
        mast.values["T"][0] = np.nan
        mast.values["T"][3] = np.nan
        icing = np.zeros(mast.n, dtype=bool)
        icing[4] = True
        mast.flags["T"] = {"Icing": icing}
        values, flags = self.Model(wb).pcv_density("mast", {})
        isa = self.density(15.0, 0.0)
        for step, expected in ((0, isa), (1, self.density(1.0, 0.0)), (4, isa), (6, self.density(2.0, 0.0))):
            self.assertAlmostEqual(values[step] / expected, 1.0, delta=1e-6, msg=step)
        self.assertTrue(np.isnan(values[3]))
        self.assertEqual(list(np.flatnonzero(flags["Icing"])), [4])

    def test_a_barometer_s_pressure_is_brought_to_the_density_s_height(self):
        wb = self.fresh_workbook()
        mast = wb.datasets["mast"]
        # A barometer at 60 m reads 990 mbar, nothing at step 6; the
        # temperature (T) stands at the ground, where the density is.
        mast.values["BP60m"] = np.full(mast.n, 990.0)
        mast.values["BP60m"][6] = np.nan
        values, _ = self.Model(wb).pcv_density("mast", {})
        brought = 99.0 + self.standard_pressure(0.0) - self.standard_pressure(60.0)
        for step, expected in ((0, self.density(1.0, 0.0, brought)), (6, self.density(2.0, 0.0)),
                               (7, self.density(2.0, 0.0, brought))):
            self.assertAlmostEqual(values[step] / expected, 1.0, delta=1e-6, msg=step)
        # Without a temperature the density is the barometer's, at its
        # height, of the standard atmosphere's temperature there.
        wb = self.fresh_workbook()
        mast = wb.datasets["mast"]
        mast.values["BP60m"] = mast.values.pop("T") * 0.0 + 990.0
        values, _ = self.Model(wb).pcv_density("mast", {})
        celsius = 15.0 - 0.0065 * 60.0
        self.assertAlmostEqual(values[0] / self.density(celsius, 60.0, 99.0), 1.0, delta=1e-6)


class PowerDensityColumns(unittest.TestCase):
    """The power density column of the fixture mast's speed: half the air
    density times the cube of the speed, with the speed's flags, and its
    share of the energy by direction sector."""

    setUpClass = SelectionModel.__dict__["setUpClass"]
    fresh_workbook = SelectionModel.__dict__["fresh_workbook"]

    class Model(adf.AirDensityFigures, pcv.PowerCurveValidityFigures):
        def __init__(self, wb):
            self.wb = wb

    def test_half_the_density_times_the_cube_of_the_speed_with_the_speed_s_flags(self):
        wb = self.fresh_workbook()
        model = self.Model(wb)
        values, flags = model.calculated_values("mast", "Spd WPD", {})
        density = PowerCurveValidity.density
        # Speeds 4, 6, 8, 10, 10 at steps 0, 1, 5, 6, 7; 1 and 2 degrees.
        for step, speed, celsius in ((0, 4.0, 1.0), (1, 6.0, 1.0), (5, 8.0, 1.0), (6, 10.0, 2.0)):
            self.assertAlmostEqual(values[step] / (0.5 * density(celsius, 0.0) * speed ** 3), 1.0, delta=1e-6)
        self.assertEqual(list(np.flatnonzero(~np.isnan(values))), [0, 1, 5, 6, 7])
        self.assertEqual(list(np.flatnonzero(flags["Suspect"])), [0, 1])
        self.assertIsNone(model.calculated_values("mast", "Dir WPD", {}))
        # The steps the Suspect flag alone takes in: the first two.
        out = model.calculated_figures("mast", "Spd WPD", {"flags": {"selected": ["Suspect"]}}, np.ones(12, bool),
                                       None, None, {"possible": 12})
        self.assertEqual((out["valid"], out["missing"]), (2, 10))
        self.assertAlmostEqual(out["mean"], float(values[[0, 1]].mean()))
        rows = judge.Judge(wb, [{"id": "mast", "name": "mast", "columns": []}]).power_density_rows("mast", "Spd", {})
        self.assertAlmostEqual(rows["Mean power density (W/m²)"], float(values[[0, 1, 5, 6, 7]].mean()))
        self.assertAlmostEqual(rows["Mean energy content (kWh/m²/yr)"], rows["Mean power density (W/m²)"] * 8.76)

    def test_a_direction_near_a_sector_s_end_bounds_its_share_of_the_energy(self):
        model = self.Model(self.fresh_workbook())
        # In four sectors: 0 in north's, 90 in east's, 45 averaged (on
        # either side of north's end), 200 in south's.
        model.rose_power_steps = lambda *args: (np.array([0.0, 90.0, 45.0, 200.0]),
                                                np.array([100.0, 300.0, 500.0, 100.0]), True)
        got = model.rose_power_by_sector({}, "mast", "Dir", "Spd", 4)
        self.assertEqual(got["shares"], [(10.0, 60.0), (30.0, 80.0), (10.0, 10.0), (0.0, 0.0), (100.0, 100.0)])
        self.assertEqual(got["means"][:2], [(100.0, 500.0), (300.0, 500.0)])
        self.assertEqual(got["means"][4], (250.0, 250.0))
        self.assertTrue(np.isnan(got["means"][3][0]))



class SensorSummaryOfTwoDatasets(unittest.TestCase):
    """The fixture's mast and reference side by side in a speed sensor
    summary under concurrency across datasets: one chain of the steps both
    speeds hold, on the mast's grid."""

    setUpClass = SelectionModel.__dict__["setUpClass"]
    fresh_workbook = SelectionModel.__dict__["fresh_workbook"]

    ROWS = ["Measurement height (m)", "Possible data points", "Valid data points", "Missing/invalid data points",
            "Data recovery rate (%)", "Mean wind speed (m/s)", "Median wind speed (m/s)", "Min wind speed (m/s)",
            "Max wind speed (m/s)", "CRMC wind speed (m/s)", "Weibull k", "Mean power density (W/m²)",
            "Mean energy content (kWh/m²/yr)", "Energy pattern factor", "Frequency of calms (%)",
            "Calm threshold (m/s)"]

    @staticmethod
    def shown(speeds, possible, power=None):
        """The column a program right by the rule would show of the speeds
        of the chain's steps (its power densities where it has them)."""
        v = np.array(speeds, dtype="float64")
        energy = ("" if power is None else f"{np.mean(power):.0f}", "" if power is None else
                  f"{np.mean(power) * 8.76:.0f}")
        return ["0", str(possible), str(len(v)), str(possible - len(v)), f"{100 * len(v) / possible:.2f}",
                f"{v.mean():.3f}", "7.000", f"{v.min():.3f}", f"{v.max():.3f}", f"{np.mean(v ** 3) ** (1 / 3):.3f}",
                "2.000", *energy, f"{np.sum(v ** 3) / (len(v) * v.mean() ** 3):.3f}",
                f"{100 * np.mean(v <= 3):.2f}", "3"]

    def test_every_column_is_read_over_the_steps_all_the_speeds_hold(self):
        wb = self.fresh_workbook()
        model = judge.Judge(wb, [{"id": i, "name": i, "columns": [{"id": "Spd", "label": "Spd"}]}
                                 for i in ("mast", "ref")])
        # The mast's speeds 4, 6, 8, 10, 10 (steps 0, 1, 5, 6, 7, at 1 and 2
        # degrees) are the chain; the reference's hours read at them 5, 5,
        # 5, 9, 9. Both are possible at the 12 ten-minute steps both span.
        density = PowerCurveValidity.density
        mast_power = [0.5 * density(t, 0.0) * v ** 3 for v, t in ((4, 1), (6, 1), (8, 1), (10, 2), (10, 2))]
        mast = self.shown([4, 6, 8, 10, 10], 12, mast_power)
        ref = self.shown([5, 5, 5, 9, 9], 12)
        ref_power = [0.5 * density(15.0, 0.0) * v ** 3 for v in (5, 5, 5, 9, 9)]
        ref[11:13] = [f"{np.mean(ref_power):.0f}", f"{np.mean(ref_power) * 8.76:.0f}"]
        alone = self.shown([5, 9, 9, 9, 9, 9, 9, 5, 5, 5, 5, 5], 12)
        for name, ref_shown, rows, differing, unjudged in (
                ("the chain's figures", ref, self.ROWS, [], 0),
                # The reference's mean and its other figures of its own
                # steps rather than the chain's.
                ("its own steps' figures", ref[:5] + alone[5:11] + ref[11:13] + alone[13:],
                 self.ROWS, ["Mean wind speed (m/s)", "CRMC wind speed (m/s)", "Energy pattern factor"], 0),
                ("its own valid steps", ref[:2] + ["12", "0", "100.00"] + ref[5:], self.ROWS,
                 ["Valid data points", "Missing/invalid data points", "Data recovery rate (%)"], 0),
                # Possible over its own record read in ten-minute steps.
                ("its own record", ref[:1] + ["18", "5", "13", "27.78"] + ref[5:], self.ROWS,
                 ["Possible data points", "Missing/invalid data points", "Data recovery rate (%)"], 0),
                # A row the model does not know fails, never passed over.
                ("a row not known", ref + ["1.000"], self.ROWS + ["Trimmed wind speed (m/s)"], [], 2)):
            for kind, choice in (("Tables", "list entry 'Wind Speed Sensor Summary'"), ("RSD Comparison", "")):
                with self.subTest(name, kind=kind):
                    model.differences, model.unjudged, explained = [], [], model.explained
                    cells = [list(pair) for pair in zip(mast + ["1.000"], ref_shown)][:len(rows)]
                    table = {"kind": kind, "source": "window", "window": 1, "grid": 1, "choice": choice,
                             "columns": [], "headings": ["mast~Spd", "ref~Spd"], "rows": rows, "cells": cells}
                    model.table({"name": "across", "concurrency": True}, table)
                    self.assertEqual([d["where"].split("row '")[1].split("'")[0] for d in model.differences],
                                     differing, model.differences)
                    self.assertEqual(len(model.unjudged), unjudged, model.unjudged)
                    # The median and the Weibull fit of each column are given
                    # up for a reason.
                    self.assertEqual(model.explained - explained, 4)

    def test_only_a_mean_within_its_rounding_of_the_calm_threshold_may_lie_either_side(self):
        speeds = np.array([1.0, 3.00001, 5.0], dtype="float32")
        self.assertEqual(cf.speed_figures(speeds, True)["calms"], (100 / 3, 200 / 3))
        self.assertEqual(cf.speed_figures(speeds, False)["calms"], (100 / 3, 100 / 3))
        # Three calms of 800 are 0.375 %, shown rounded either way.
        model = judge.Judge(self.fresh_workbook(), [])
        for shown, differing in (("0.38", 0), ("0.37", 0), ("0.36", 1), ("0.39", 1)):
            model.differences = []
            model.judge_speed_figure("calms", shown, {"calms": (0.375, 0.375)}, "calms")
            self.assertEqual(len(model.differences), differing, shown)

class SpeedBinsOfTurbulence(unittest.TestCase):
    """The turbulence window's speed bins: 1 m/s, the first half wide, over
    the nice axis range of 0 to the largest speed."""

    def test_the_nice_range_rounds_out_to_whole_major_steps(self):
        for low, high, steps in ((0, 24, 6), (0, 360, 30), (0, 15, 5), (0, 17, 4), (0, 23.4, 5), (0, 8.99, 2)):
            self.assertAlmostEqual(turbulence_breakdown.major_step(low, high), steps)
        for (low, high), nice in (((3, 3), (1.5, 4.5)), ((0, 0), (0, 1)), ((-10, 10), (-10, 10)),
                                  ((0, 23.4), (0, 25)), ((0, 18.2), (0, 20)), ((0, 8.99), (0, 10))):
            self.assertEqual(tuple(round(end, 9) for end in turbulence_breakdown.nice_range(low, high)), nice)

    def test_the_edges_run_to_the_first_at_or_above_the_range_s_end(self):
        self.assertEqual(turbulence_breakdown.speed_bin_edges(10.0), [0.0, 0.5] + [k + 0.5 for k in range(1, 11)])
        # Up to 23.4 m/s the range ends at 25: the last edge is 25.5.
        edges = turbulence_breakdown.speed_bin_edges(23.4)
        self.assertEqual((len(edges) - 1, edges[-2], edges[-1]), (26, 24.5, 25.5))


def mast_of_steps(columns, rows):
    """(folder, workbook) of a ten-minute mast of the columns' rows from
    midnight, with no flag."""
    folder = tempfile.TemporaryDirectory()
    with open(os.path.join(folder.name, "mast.csv"), "w") as f:
        f.write(f"Timestamp,{columns}\n" + "".join(f"01/03/19 00:{10 * k:02d},{row}\n" for k, row in enumerate(rows)))
    with open(os.path.join(folder.name, "flags.csv"), "w") as f:
        f.write("dataset,column,flag,first,last\n")
    return folder, sm.Workbook(folder.name, [("mast", "mast.csv")])


class SiteSuitabilitySpeedBins(unittest.TestCase):
    """The basic site suitability window's turbulence by speed bin: the
    80 m speed reaches 4.9 m/s, so its bins run over the nice range 0 to 5,
    1 m/s wide with the first half as wide: 0, 0.5, 1.5, ..., 4.5, 5.5; the
    40 m speed reaches 2.6 m/s: 0 to 3, four bins; the 50 m speed has no
    deviation, so no intensity and no bin."""
    SPEEDS = {"Spd80m": [0.2, 0.7, 1.4, 2.6, 3.1, 4.9], "Spd40m": [0.3, 1.5, 2.6, 2.6, 0.6, 1.0],
              "Spd50m": [1, 2, 3, 4, 5, 6]}
    RIGHT = {"Spd80m": [0, 0.5, 1.5, 2.5, 3.5, 4.5, 5.5], "Spd40m": [0, 0.5, 1.5, 2.5, 3.5], "Spd50m": []}
    LABELS = {"Spd80m": "Spd 80m", "Spd50m": "Spd 50m", "Spd40m": "Spd 40m"}

    @classmethod
    def setUpClass(cls):
        cls.folder, cls.wb = mast_of_steps("Spd80m,WS80mSD,Spd50m,Spd40m,WS40mSD", [
            f"{cls.SPEEDS['Spd80m'][k]},0.5,{cls.SPEEDS['Spd50m'][k]},{cls.SPEEDS['Spd40m'][k]},0.2" for k in range(6)])

    def differences(self, layouts):
        """The model's differences from a table whose groups show the bins
        of `layouts` (edges by speed, in the order of the groups), each
        bin's count and share right for its ends as shown."""
        order = ["Spd80m", "Spd50m", "Spd40m"]
        n = max(len(layouts[s]) - 1 for s in order)
        headings = ["Bin Midpoint (m/s)", "Bin Endpoints Lower (m/s)", "Bin Endpoints Upper (m/s)"] + [
            f"{self.LABELS[s]} {words}" for s in order for words in ("Data Points In Bin", "Bin Frequency (%)")]
        cells = [[] for _ in range(n + 1)]
        for b in range(n):
            edges = next(layouts[s] for s in order if len(layouts[s]) > b + 1)
            cells[b] += [f"{(edges[b] + edges[b + 1]) / 2:.1f}", f"{edges[b]:.1f}", f"{edges[b + 1]:.1f}"]
        cells[n] += ["", "", ""]
        for s in order:
            edges, speeds = np.array(layouts[s]), np.array(self.SPEEDS[s])
            at = np.clip(np.searchsorted(edges, speeds, side="right") - 1, 0, len(edges) - 2) if len(edges) else []
            total = len(speeds) if len(edges) else 0
            for b in range(n):
                count = int(np.sum(at == b)) if b < len(edges) - 1 else None
                cells[b] += ["", ""] if count is None else [str(count), f"{100.0 * count / total:.2f}"]
            cells[n] += [str(total), "100.00"]
        table = {"kind": "Basic Site Suitability", "source": "window", "window": 1, "grid": 1, "choice": "",
                 "datasets": ["mast"], "columns": ["mast~Spd80m"], "headings": headings,
                 "rows": [str(b + 1) for b in range(n)] + ["Total"], "cells": cells}
        model = judge.Judge(self.wb, [{"id": "mast", "name": "mast", "columns": [
            {"id": c, "label": label} for c, label in self.LABELS.items()]}])
        model.window_Basic_Site_Suitability({"name": "all"}, table)
        return [d["where"].split(", ", 1)[1] for d in model.differences]

    def test_the_bins_are_laid_out_from_0_whatever_ends_the_table_shows(self):
        self.assertEqual(self.differences(self.RIGHT), [])
        cases = (("a bin dropped", {"Spd80m": [0, 0.5, 1.5, 3.5, 4.5, 5.5]}),
                 ("the last end at the range's end", {"Spd80m": [0, 0.5, 1.5, 2.5, 3.5, 4.5, 5.0]}),
                 ("no half bin", {"Spd80m": [0, 1, 2, 3, 4, 5]}),
                 ("a bin of another width", {"Spd80m": [0, 0.5, 1.5, 2.5, 3.5, 5.5]}),
                 ("a bin past the last", {"Spd80m": self.RIGHT["Spd80m"] + [6.5]}),
                 ("the shorter speed's bins of the longer", {"Spd40m": self.RIGHT["Spd80m"]}),
                 ("a speed of no intensity with bins", {"Spd50m": self.RIGHT["Spd80m"]}))
        for name, layout in cases:
            with self.subTest(name):
                # Each bin's count fits its shown ends: only the layout is wrong.
                self.assertNotEqual(self.differences(dict(self.RIGHT, **layout)), [])


class SectorsOfTheCombo(unittest.TestCase):
    """A window's table by sector (the wind rose's, the basic site
    suitability's turbulence by sector): as many sectors as its sectors
    combo names, else the default 16, whatever rows it shows. Directions 0,
    90, 180, 270, 45 and 10 at 5 m/s."""

    @classmethod
    def setUpClass(cls):
        cls.directions = [0, 90, 180, 270, 45, 10]
        cls.folder, cls.wb = mast_of_steps("Spd80m,WS80mSD,Dir78m", [f"5,0.5,{d}" for d in cls.directions])

    def differences(self, n, choice):
        """Of a table of n sectors, each counting its directions."""
        sectors = sm.sector_of(np.array(self.directions, dtype=float), n)
        cells = [[f"{k * 360 / n:.1f}", "", str(int(np.sum(sectors == k)))] for k in range(n)] + [["", "", "6"]]
        table = {"kind": "Basic Site Suitability", "source": "window", "window": 1, "grid": 1, "choice": choice,
                 "datasets": ["mast"], "columns": ["mast~Spd80m"],
                 "headings": ["Sector Midpoint (°)", "Sector Range", "Spd 80m Data Points in Sector"],
                 "rows": [str(k + 1) for k in range(n)] + ["Total"], "cells": cells}
        model = judge.Judge(self.wb, [{"id": "mast", "name": "mast", "columns": [
            {"id": "Spd80m", "label": "Spd 80m"}, {"id": "Dir78m", "label": "Dir 78m"}]}])
        model.window_Basic_Site_Suitability({"name": "all"}, table)
        return [d["where"].rsplit("'", 2)[-2] for d in model.differences]

    def test_a_rose_s_sectors_are_those_of_the_combo_whatever_rows_the_table_shows(self):
        def differences(n, choice):
            sectors = sm.sector_of(np.array(self.directions, dtype=float), n)
            rows = [str(k + 1) for k in range(n)] + ["", ""]
            cells = [[row, str(int(np.sum(sectors == k)))] for k, row in enumerate(rows[:n])] + \
                [["Calm", "0"], ["Total", "6"]]
            table = {"kind": "Wind Rose", "source": "window", "window": 1, "grid": 1, "choice": choice,
                     "datasets": ["mast"], "columns": [], "headings": ["Sector", "Occurrences mast~Dir 78m"],
                     "rows": rows, "cells": cells}
            model = judge.Judge(self.wb, [{"id": "mast", "name": "mast", "columns": [
                {"id": "Spd80m", "label": "Spd 80m"}, {"id": "Dir78m", "label": "Dir 78m"}]}])
            model.window_Wind_Rose({"name": "all"}, table)
            return [d["where"].rsplit("'", 2)[-2] for d in model.differences]

        self.assertEqual(differences(16, "choice ''"), [])
        self.assertEqual(differences(12, "list entry '12' choice ''"), [])
        # Each row's count fits a layout of as many sectors as rows.
        self.assertEqual(differences(12, "choice ''")[:1], ["the number of sectors"])

    def test_the_sectors_are_those_of_the_combo_whatever_rows_the_table_shows(self):
        twelve = "list entry 'TI versus sector' choice '' list entry '12'"
        self.assertEqual((sm.sectors_chosen(""), sm.sectors_chosen(twelve)), (16, 12))
        for n, choice, differ in ((16, "list entry 'TI versus sector'", []), (12, twelve, []),
                                  (12, "list entry 'TI versus sector'", ["the number of sectors"]),
                                  (16, twelve, ["the number of sectors"])):
            with self.subTest(n=n, choice=choice):
                # Each row's count fits a layout of as many sectors as rows.
                self.assertEqual(self.differences(n, choice)[:1], differ)


class InSituBins(unittest.TestCase):
    """The in situ comparison's 9 control-speed bins of 1 m/s from 3.5 m/s,
    whatever bins its table shows."""

    @classmethod
    def setUpClass(cls):
        cls.folder, cls.wb = mast_of_steps("Spd80m,Spd50m,Dir78m,T2m", [f"{5 + k},{5 + k},0,5" for k in range(6)])

    def differences_of_bins(self, edges):
        """The model's differences on the bins' ends and number of a table
        showing the bins of `edges`."""
        periods = "Training Period 2019-03-01 00:00 to 01:00, Verification Period 2019-03-01 00:00 to 01:00 "
        headings = ["Bin Midpoint (m/s)", "Bin Endpoints Lower (m/s)", "Bin Endpoints Upper (m/s)",
                    "Data Points in Bin Training Period", "Data Points in Bin Verification Period",
                    "Systematic Deviation (m/s)", "Statistical Deviation (m/s)", "Root Sum Square (m/s)", "Test Result"]
        cells = [[f"{(a + b) / 2:.1f}", f"{a:.1f}", f"{b:.1f}", "0", "0", "", "", "", ""]
                 for a, b in zip(edges, edges[1:])] + [["Overall"] * 3 + ["0", "0", "", "", "", ""]]
        table = {"kind": "In Situ Comparison", "source": "window", "window": 1, "grid": 1, "choice": "",
                 "datasets": ["mast"], "columns": ["mast~Spd80m", "mast~Spd50m", "mast~Dir78m"],
                 "headings": [periods + h for h in headings],
                 "rows": [str(b + 1) for b in range(len(cells) - 1)] + [""], "cells": cells}
        model = judge.Judge(self.wb, [{"id": "mast", "name": "mast", "columns": []}])
        model.window_In_Situ_Comparison({"name": "all"}, table)
        return [heading for heading in (d["where"].split("', '")[-1] for d in model.differences)
                if heading.startswith(("Bin ", "the number"))]

    def test_the_bins_run_from_3_5_to_12_5_m_s_whatever_ends_the_table_shows(self):
        self.assertEqual(self.differences_of_bins([3.5 + k for k in range(10)]), [])
        for name, edges, differ in (("a bin dropped", [3.5 + k for k in range(9)], "the number of bins'"),
                                    ("a bin past the last", [3.5 + k for k in range(11)], "the number of bins'"),
                                    ("ends a step off", [3.0 + k for k in range(10)], "Bin Endpoints Lower (m/s)'"),
                                    ("a bin of another width", [3.5 + k for k in range(9)] + [13.5],
                                     "Bin Endpoints Upper (m/s)'")):
            with self.subTest(name):
                self.assertIn(differ, self.differences_of_bins(edges))


class ReadingsOnEdges(unittest.TestCase):
    """The readings 5.2, 5.25, 5.25, 5.3, 5.35, 5.4 span 0.20000029 in
    single precision: nice ends 5.2 and 5.4 (major step 0.05, minor 0.01),
    20 minor steps, so 40 bins of w = 0.20000029 / 40 for a frequency
    distribution and 20 of 2w for the statistics by bin. 5.2 + 10 w is 5.25
    and 5.2 + 20 w and 5.2 + 30 w round to the floats of 5.3 and 5.35: every
    reading lies on an edge, and is in the bin above it, the 5.4 in the
    last bin, which holds its upper edge."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        speeds = ["5.2", "5.25", "5.25", "5.3", "5.35", "5.4"]
        with open(os.path.join(cls.folder.name, "mast.csv"), "w") as f:
            f.write("Timestamp,Spd\n" + "".join(f"01/03/19 00:{10 * k:02d},{v}\n" for k, v in enumerate(speeds)))
        with open(os.path.join(cls.folder.name, "flags.csv"), "w") as f:
            f.write("dataset,column,flag,first,last\n")
        cls.wb = sm.Workbook(cls.folder.name, [("mast", "mast.csv")])

    def differences(self, table_of, headings, cells):
        model = judge.Judge(self.wb, [{"id": "mast", "name": "mast", "columns": []}])
        table = {"kind": "k", "source": "window", "window": 1, "grid": 1, "choice": "", "columns": ["mast~Spd"] * 2,
                 "headings": headings, "rows": [str(r) for r in range(len(cells))], "cells": cells}
        table_of(model)({"name": "all"}, table)
        return [d["engine"] for d in model.differences]

    @staticmethod
    def ends(n):
        width = (np.float32(5.4) - np.float32(5.2)) / np.float32(n)
        edges = [np.float32(5.2) + np.float32(i) * width for i in range(n + 1)]
        return [[f"{a:.3f}", f"{b:.3f}"] for a, b in zip(edges, edges[1:])]

    def test_a_reading_on_an_edge_lies_in_the_bin_above_it(self):
        # (readings by bin of the program, the counts the model differs on)
        on_edges = {0: 1, 10: 2, 20: 1, 30: 1, 39: 1}
        cases = [(on_edges, []), ({0: 1, 9: 2, 20: 1, 30: 1, 39: 1}, ["2", "0"]),
                 ({0: 1, 10: 2, 19: 1, 30: 1, 39: 1}, ["1", "0"]), ({0: 1, 10: 2, 20: 1, 30: 1, 38: 1}, ["1", "0"])]
        for counts, differ in cases:
            with self.subTest(counts=counts):
                numbers = [counts.get(b, 0) for b in range(40)]
                distribution = [e + [str(n), f"{100.0 * n / 6:.3f}"] for e, n in zip(self.ends(40), numbers)] + \
                    [["All bins", "", "6", "100.000"]]
                got = self.differences(lambda m: lambda s, t: m.frequency_distribution(s, t, "mast"),
                                       ["Bin Endpoints (m/s) Lower", "Bin Endpoints (m/s) Upper", "Occurrences",
                                        "Frequency (%)"], distribution)
                self.assertEqual([g for g in got if "." not in g], differ)

    def test_each_bin_s_statistics_are_of_the_readings_on_its_lower_edge(self):
        # (value of each bin that holds one, the same value twice in bin 5)
        held = {0: "5.200", 5: "5.250", 10: "5.300", 15: "5.350", 19: "5.400"}
        right = [e + ([str(2 if b == 5 else 1), held[b], held[b], held[b], held[b], "0.000", "0.000"]
                      if b in held else ["0"] + [""] * 6) for b, e in enumerate(self.ends(20))] + \
            [["All bins", "All bins", "6", "5.292", "5.300", "5.200", "5.400", "0.074", "0.030"]]
        headings = ["Bin Endpoints (m/s) Lower", "Bin Endpoints (m/s) Upper", "Occurrences", "Mean m/s",
                    "Median m/s", "Min m/s", "Max m/s", "Std. Dev. m/s", "Std. Err. m/s"]
        self.assertEqual(self.differences(lambda m: m.statistics_by_bin, headings, right), [])
        # The 5.3 shown in the bin below its edge: its count, mean and
        # extremes there and in its own bin differ.
        below = [list(r) for r in right]
        below[9][2:] = ["1", "5.300", "5.300", "5.300", "5.300", "0.000", "0.000"]
        below[10][2:] = ["0"] + [""] * 6
        self.assertEqual(len(self.differences(lambda m: m.statistics_by_bin, headings, below)), 14)


class BinEdges(unittest.TestCase):
    """The edges of automatic bins, step by step in single precision."""

    def test_tick_spacing_nice_ranges_and_bin_counts(self):
        # (low, high): (major, minor) step
        for ends, steps in {(0, 24): (6, 1), (0, 360): (30, 10), (0, 15): (5, 1), (0, 17): (4, 1),
                            (0, 20): (5, 1), (-4, 16): (5, 1), (0, 4.8): (1, 0.5)}.items():
            self.assertEqual(be.tick_spacing(*ends), steps, ends)
        # Equal ends widened, then rounded out to whole major steps, an end
        # already a multiple kept: -3.2 .. 12.1 steps by 4 to -4 .. 16, then
        # by 5 to -5 .. 20.
        for ends, nice in {(3, 3): (1.5, 4.5), (0, 0): (0, 1), (-10, 10): (-10, 10), (-3.2, 12.1): (-5, 20),
                           (0.3, 24.7): (0, 25)}.items():
            self.assertEqual(be.nice_range(*ends), nice, ends)
        # 20 minor steps: halved into 8 .. 12; doubled up to 40; 25 doubled
        # to 50 within 40 .. 80.
        self.assertEqual([be.bin_count(0, 20, 8, 12), be.bin_count(0, 20, 40, 80), be.bin_count(0, 25, 40, 80)],
                         [10, 40, 50])

    def test_edges_of_each_setting(self):
        halves = [0.0] + [k + 0.5 for k in range(26)]
        cases = [((0.3, 24.7, 40, 80), {}, [k / 2 for k in range(51)]),
                 ((0.3, 24.7, 20, 50), {}, [float(k) for k in range(26)]),
                 ((-3.2, 12.1, 20, 50), {}, [float(k) for k in range(-5, 21)]),
                 # Nothing to bin: 0 .. 1 in 40 bins of 0.025.
                 ((0, 0, 40, 80), {}, [np.float32(0) + np.float32(k) * np.float32(0.025) for k in range(41)]),
                 # The first bin half wide: the edge past 25 the last.
                 ((0.3, 24.7, 20, 50), {"half": True}, halves),
                 # From a fixed start the end is the first whole step (4)
                 # past 15.9 above it: 16.
                 ((0.0, 15.9, 20, 50), {"width": 1.0, "start": 0.0, "half": True}, halves[:18]),
                 ((0.0, 15.9, 20, 50), {"width": 0.5}, [k / 2 for k in range(33)])]
        for (least, greatest, fewest, most), settings, edges in cases:
            got = be.edges_between(least, greatest, fewest, most, **settings)
            self.assertEqual(got.dtype, np.float32)
            self.assertEqual(list(got), list(np.array(edges, dtype="float32")), (least, greatest, settings))

    def test_a_window_s_bin_settings_are_those_its_table_shows(self):
        def shown(edges, decimals):
            return [((float(f"{a:.{decimals}f}"), decimals), (float(f"{b:.{decimals}f}"), decimals))
                    for a, b in zip(edges, edges[1:])]
        values = np.array([0.3, 24.7], dtype="float32")
        automatic, quarters = [k / 2 for k in range(51)], [k / 4 for k in range(101)]
        halves = [0.0] + [k + 0.5 for k in range(26)]
        # The width 0.125 shown to 3 decimals (0.062, 0.188, ...) is the
        # mean step of the full bins; from 0 the end over 0 .. 1.8 is 2.
        eighths = [0.0] + [k / 8 + 1 / 16 for k in range(17)]
        # Over 0.2 .. 1.55 from 0 the end is 1.6, 14 bins: the ends shown
        # step by 0.125077 on average (0.062 .. 1.688), the width is 0.125.
        fewer = eighths[:15]
        cases = [((values, 40, 80), shown(automatic, 1), automatic),
                 ((values, 40, 80), shown(quarters, 2), quarters),
                 ((values, 20, 50), shown(halves, 1), halves),
                 ((np.array([0.0, 1.8], dtype="float32"), 20, 50), shown(eighths, 3), eighths),
                 ((np.array([0.2, 1.55], dtype="float32"), 20, 50), shown(fewer, 3), fewer),
                 # Bins no setting lays out: the automatic ones.
                 ((values, 40, 80), shown([0.0, 7.0, 25.0], 1), [k / 2 for k in range(51)])]
        for (v, fewest, most), ends, edges in cases:
            got = judge.Judge.edges_of_settings(v, fewest, most, ends + [(None, None)])
            self.assertEqual(list(got), list(np.array(edges, dtype="float32")), ends[:2])

    def test_a_width_of_one_full_bin_shown_rounded_is_the_windows(self):
        # No values, a width of 0.025 set from 0.3, the first bin half wide:
        # 0.300 to 0.312 and 0.312 to 0.338 shown, one full bin stepping by
        # 0.026 as shown, not 20 automatic bins from 0.
        edges = be.edges_between(0.0, 0.0, 20, 50, width=0.025, start=0.3, half=True)
        self.assertEqual(list(edges), list(np.array([0.3, 0.3125, 0.3375], dtype="float32")))
        ends = [((float(f"{a:.3f}"), 3), (float(f"{b:.3f}"), 3)) for a, b in zip(edges, edges[1:])]
        got = judge.Judge.edges_of_settings(np.array([], dtype="float32"), 20, 50, ends + [(None, None)])
        self.assertEqual(list(got), list(edges))

    def test_a_reading_between_the_roundings_of_an_edge_may_lie_in_either_bin(self):
        # 9.5 + 44.5 x 0.1 is 13.950001 rounded at each step, 13.95 rounded
        # once: a reading of 13.95 in the bin from 13.85 or the one above.
        halves = be.edges_between(9.5, 19.4, 20, 50, width=0.1, start=9.5, half=True)
        self.assertEqual(halves[45], np.float32(13.950001))
        readings = [13.95, 13.9502, 13.9498]
        self.assertEqual([list(x) for x in be.bin_bounds(readings, halves)], [[44, 45, 44], [44, 45, 44], [45, 45, 44]])
        # Automatic bins of 0.2 .. 1.4 (24) put the 10th edge at 0.65, a
        # width of 0.05 set at 0.65000004; both show 0.20, 0.25, ... to two
        # decimals: a reading of 0.65 may lie in either bin.
        values = np.array([0.2, 1.38], dtype="float32")
        edges = be.edges_between(0.2, 1.38, 20, 50)
        self.assertNotEqual(edges[9], be.edges_between(0.2, 1.38, 20, 50, width=0.05)[9])
        ends = [((float(f"{a:.2f}"), 2), (float(f"{b:.2f}"), 2)) for a, b in zip(edges, edges[1:])]
        laid = judge.Judge.edges_of_settings(values, 20, 50, ends)
        self.assertEqual([list(x) for x in be.bin_bounds([0.65, 0.66], laid)], [[9, 9], [8, 9], [9, 9]])
        # Edges every rounding gives alike: a reading on one in the bin above.
        whole = be.edges_between(0.0, 10.0, 20, 50)
        self.assertEqual([list(x) for x in be.bin_bounds([5.0], whole)], [[10], [10], [10]])

    def test_a_value_on_an_inner_edge_is_in_the_bin_above_and_the_last_holds_its_upper(self):
        edges = np.array([0.0, 5.0, 10.0], dtype="float32")
        # -0.00005 within 1e-4 of 0, 10.0009 within a relative 1e-4 of 10.
        values = [-0.00005, -0.001, 0.0, 4.9999995, 5.0, 9.99, 10.0, 10.0009, 10.002]
        self.assertEqual(list(be.bin_of(values, edges)), [0, -1, 0, 0, 1, 1, 1, 1, -1])


class TimeSeriesShear(unittest.TestCase):
    """A profile of 80 m and two sensors at 40 m over four ten-minute steps
    beside a device whose speed, iced at the second step, a condition
    reads; the second 40 m sensor is suspect at the third."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        tower = ("Timestamp,Spd80m,Spd40m,Spd40mB\n01/03/19 00:00,10,8,8\n01/03/19 00:10,10,5,5\n"
                 "01/03/19 00:20,9,6,4\n01/03/19 00:30,8,,8\n")
        device = "Timestamp,Spd50m\n01/03/19 00:00,7\n01/03/19 00:10,7\n01/03/19 00:20,7\n01/03/19 00:30,7\n"
        flags = FLAGS.splitlines()[0] + "\ndevice,Spd50m,Icing,1,1\ntower,Spd40mB,Suspect,2,2\n"
        for name, text in (("tower.csv", tower), ("device.csv", device), ("flags.csv", flags)):
            with open(os.path.join(cls.folder.name, name), "w") as f:
                f.write(text)
        cls.wb = sm.Workbook(cls.folder.name, [("tower", "tower.csv"), ("device", "device.csv")])

    def test_the_mean_exponent_is_of_the_steps_every_speed_and_the_condition_s_column_are_taken_in(self):
        # Each step's exponent of the mean of the sensors holding a value at
        # a height: 80 m over 40 m at 8, 5, 5 (6 and 4) and 8 (the other
        # missing).
        alpha = [np.log(10 / 8) / np.log(2), 1.0, np.log(9 / 5) / np.log(2), 0.0]
        iced = cf.with_condition({}, "device", "Spd50m", 0.0, 100.0)
        unflagged = {"flags": {"selected": [sm.UNFLAGGED]}}
        for name, selection, steps in (
                ("every flag but icing", {}, [0, 1, 2, 3]),
                # The iced step of the condition's column leaves the profile.
                ("a condition on the iced speed", iced, [0, 2, 3]),
                # A flag not taken in of one sensor at a height leaves out
                # the step, not that sensor alone.
                ("unflagged data", unflagged, [0, 1, 3]),
                ("both", dict(iced, **unflagged), [0, 3]),
                ("no step", dict(iced, flags={"selected": ["Icing"]}), [])):
            with self.subTest(name):
                model = cf.time_series_exponent(self.wb, "tower", [80, 40], selection)
                if steps:
                    self.assertAlmostEqual(model, float(np.mean([alpha[i] for i in steps])), places=6)
                else:
                    self.assertIsNone(model)


if __name__ == "__main__":
    unittest.main()
