#!/usr/bin/python3
"""The model's rules on a workbook small enough to count by hand: two hours
of a ten-minute mast and three hours of an hourly reference."""

import os
import sys
import tempfile
import unittest

import numpy as np

# The source tree gets no compiled copies of the modules.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import selection_model as sm  # noqa: E402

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
        cls.wb = sm.Workbook(cls.folder.name, [("mast", "mast.csv"), ("ref", "ref.csv")])

    def test_a_coarser_step_is_the_mean_of_at_least_half_its_steps(self):
        hours = self.wb.datasets["ref"].index[:2]
        means = self.wb.resampled(self.wb.datasets["mast"], "Spd", 60, hours)
        self.assertAlmostEqual(means[0], 6.0)
        self.assertTrue(np.isnan(means[1]))

    def test_a_finer_step_holds_the_value_of_its_coarser_step(self):
        steps = self.wb.datasets["mast"].index
        values = self.wb.resampled(self.wb.datasets["ref"], "Spd", 10, steps)
        self.assertEqual(list(values), [5.0] * 6 + [9.0] * 6)

    def test_a_condition_read_on_the_hourly_grid_keeps_whole_hours_of_the_mast(self):
        selection = {"conditions": [{"dataset": "ref", "column": "Spd", "from": 8.5, "to": 9.5}], "grid": "ref"}
        self.assertEqual(list(self.wb.possible("mast", selection)), [False] * 6 + [True] * 6)
        self.assertEqual(int(self.wb.valid("mast", "Spd", selection).sum()), 2)

    def test_an_hour_passes_where_more_than_half_of_its_steps_pass(self):
        # 4, 6, 8 pass 3.5-8.5 in the first hour (three of six); 10, 10 not.
        selection = {"conditions": [{"dataset": "mast", "column": "Spd", "from": 3.5, "to": 8.5}], "grid": "mast"}
        self.assertEqual(list(self.wb.possible("ref", selection)), [True, False, False])
        selection["conditions"][0]["to"] = 5.5
        self.assertEqual(list(self.wb.possible("ref", selection)), [False, False, False])

    def test_flags_take_steps_out_of_the_valid_ones_alone(self):
        for flags, valid in (({"selected": [sm.UNFLAGGED]}, 3), ({"selected": ["Suspect"]}, 2),
                             ({"selected": ["Suspect", sm.UNFLAGGED]}, 5), ({"selected": ["None such"]}, 0)):
            selection = {"flags": flags}
            self.assertEqual(int(self.wb.possible("mast", selection).sum()), 12, flags)
            self.assertEqual(int(self.wb.valid("mast", "Spd", selection).sum()), valid, flags)
        self.assertEqual(int(self.wb.flagged("mast", "Spd", "Suspect", {}).sum()), 2)

    def test_a_period_keeps_the_steps_that_start_in_it(self):
        selection = {"period": {"from": "2019-03-01T00:50:00", "to": "2019-03-01T01:20:00"}}
        self.assertEqual(int(self.wb.possible("mast", selection).sum()), 3)
        self.assertEqual(int(self.wb.possible("ref", selection).sum()), 1)

    def test_under_a_condition_on_a_coarser_grid_a_column_is_read_as_its_hours(self):
        # The first hour 6.0 (4, 6, 8), the second none (two readings of six);
        # the reference's 5 and 9 pass 4.5-9.5, its third hour lies past the
        # mast's record.
        selection = {"conditions": [{"dataset": "ref", "column": "Spd", "from": 4.5, "to": 9.5}], "grid": "ref"}
        times, values = self.wb.read_on_selection_grid("mast", "Spd", selection)
        self.assertEqual([str(t) for t in times], ["2019-03-01 00:00:00"])
        self.assertEqual(list(values), [6.0])
        self.assertFalse(self.wb.reads_on_another_grid("mast", {"grid": "ref"}))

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


if __name__ == "__main__":
    unittest.main()
