"""The figures of the remote-sensing comparison window's displays of both
speeds by bin, by sector and by month, worked out from the files with the
model of selection_model.py (the program's code is not read here).

- The speeds are the device's (the lidar) and the reference's (the other
  dataset of the window's columns), in the workbook's order of datasets
  where a display lists both.
- The wind speed histogram counts each speed's valid steps in the bins as
  the Histogram window does (the lower end in, the upper out but for the
  last bin's), "All bins" all that the bins hold, a bin's frequency its
  share of them (blank where they are none). Under concurrency across
  datasets each speed's steps are those the sensor summary pairs: the
  steps of the mast's grid (the first of the two datasets) at which both
  speeds are valid together, and the bins are laid out over each speed's
  own valid values on that grid (the selection's conditions carried onto
  it), not over its values on the selection's grid.
- The correlation by sector pairs the speeds as the comparison test does
  (on the reference's grid, without a range of speeds): "All data" the
  pairs, "All sectors" those with a valid reference direction, a sector
  those whose direction lies in it (sector 0 centred on north, as many as
  the sectors combo names, else the default 16, a row each); the
  dominant sectors and their r2 as the test's; a frequency is a count x 100
  / "All sectors"' (blank where that counts none), r2 blank below 5 pairs.
  Under concurrency across datasets the filter holds no scope there, and
  the speeds pair as without it.
- The wind frequency rose is the Wind Rose window's frequency by sector of
  each direction column; under concurrency across datasets the chain of
  the directions is counted on the mast's grid (the first of the two
  datasets), the selection's conditions read on the grid it names and
  their steps carried onto the mast's, as the other displays pair them.
- The data recovery and the mean speed by month are monthly means units of
  the two speeds, as the long-term patterns window's monthly table: the
  rows the calendar months of the selection's period (past the datasets'
  record too), of both datasets' record without one; a unit's month its coverage (valid x 100 / the month's
  calendar steps) and mean (blank of no valid step), all blank where the
  unit has no record; "All" the whole selection's valid steps x 100 / the
  calendar steps of the unit's months, and its mean, both blank of no
  valid step. The recovery of a month is its valid steps x 100 / its
  possible steps (blank of none), of "All" the whole selection's; every
  row of a unit of no valid step blank. Under concurrency across datasets
  every unit counts the steps of the mast's grid (the first of the two
  datasets), its conditions carried onto it, at which both datasets'
  primary speeds and directions are valid together.
"""


import re

import numpy as np

import selection_model as sm
from comparison_figures import concurrent_pairs, dominant_sectors, scope_at_the_test
from correlation_figures import LEAST_SECTOR_PAIRS, r_squared
from long_term_figures import touched
from shear_breakdown_figures import BLOCK, VALMEROSA

# The choices of the window's list whose tables are judged here.
HISTOGRAM = "list entry 'Wind speed histogram' choice 'T'"
BY_SECTOR = "list entry 'Correlation by sector' choice 'T'"
FREQUENCY_ROSE = "list entry 'Wind frequency rose' choice 'T'"
VALMEROSA_SHEAR = "list entry 'Shear by sector - Valmerosa' choice 'T'"
BY_MONTH = ("list entry 'Mean speed by month of dataset' choice 'T'",
            "list entry 'Data recovery rate by month of dataset' choice 'T'")


def whole_coverage(records, whole):
    """The whole selection's valid steps x 100 / the calendar steps of the
    unit's months, in single precision; none of no valid step."""
    if not whole["valid"]:
        return None
    steps = sum(r["calendar"] for r in records.values())
    return float(np.float32(whole["valid"]) * np.float32(100) / np.float32(steps)) if steps else 0.0


class ComparisonDisplays:
    """The judge's tables of the remote-sensing comparison window by bin,
    sector and month."""

    def rsd_display(self, choice):
        """The handler of a table of the window's list, none where this
        module judges none; a table of the sectors chosen in the list the
        display shows is the display's."""
        choice = re.sub(r" list entry '\d+'$", "", choice)
        if choice == HISTOGRAM:
            return self.rsd_histogram
        if choice == BY_SECTOR:
            return self.rsd_correlation_by_sector
        if choice in BY_MONTH:
            return self.rsd_by_month
        if choice == VALMEROSA_SHEAR:
            return self.rsd_valmerosa_shear
        if choice == FREQUENCY_ROSE:
            return self.rsd_frequency_rose
        return None

    def rsd_valmerosa_shear(self, selection, table):
        """The shear by Valmerosa sector, the Wind Shear window's: its
        settings enforce the maximum veer of each dataset that has a veer.
        Under concurrency across datasets the filter holds "within each
        dataset" here (scope_at_the_test): each dataset counts its own
        steps at which all its speeds hold values, which the Valmerosa
        settings ask of every step already."""
        idents = [self.names.get(m.group(1)) for m in map(BLOCK.fullmatch, table["headings"]) if m]
        if None in idents:
            return self.generic(selection, table)
        self.shear_breakdown_table(VALMEROSA, scope_at_the_test(selection), table)

    def rsd_speeds(self, table):
        """(reference, device) speeds ((dataset, column) each) of the
        window's columns, None where either is missing."""
        keys = [tuple(k.split("~", 1)) for k in table["columns"]]
        speeds = [k for k in keys if k[1].startswith("Spd")]
        device = next((k for k in speeds if k[0] == "lidar"), None)
        reference = next((k for k in speeds if k[0] != "lidar"), None)
        return (reference, device) if device and reference else None

    def rsd_frequency_rose(self, selection, table):
        """The rose of each direction column, the Wind Rose window's; under
        concurrency across datasets on the chain the other displays pair
        the datasets on: the mast's grid, the selection's conditions read on
        the grid it names and carried onto it."""
        self.rose_frequency_by_sector(selection, table, paired=True)

    # --- the wind speed histogram ---

    def rsd_histogram(self, selection, table):
        """Each speed's valid steps in the bins and in all of them, each
        bin's share of them and the distribution's mean, as the Histogram
        window's; under concurrency across datasets of the steps the two
        speeds pair at."""
        named = [(i, c) for i, c, figure in self.figures_of_headings(table) if figure == "Occurrences" and c]
        values_of = range_of = None
        if selection.get("concurrency") and len({i for i, _ in named}) > 1:
            paired = self.paired_steps(selection, named)

            def values_of(ident, column):
                frame = self.wb.frame(ident, paired[0])
                return frame.values[column][frame.index.get_indexer(paired[1])], 0.0, False

            # The bins are laid out over each speed's own values under the
            # selection on the grid the comparison pairs on, as every display
            # but the test reads it there under concurrency.
            def range_of(ident, column):
                frame = self.wb.frame(ident, paired[0])
                possible = self.wb.possible_on_own_grid(ident, selection, onto=paired[0]["grid"])
                return frame.values[column][self.wb.valid(ident, column, paired[0], possible)]
        self.histogram_of_bins(selection, table, values_of, range_of)

    # --- the correlation by sector ---

    def rsd_correlation_by_sector(self, selection, table):
        """Each sector's pairs, the dominant sectors', all sectors' and all
        data's, their frequencies and r2."""
        speeds = self.rsd_speeds(table)
        if speeds is None or table["headings"] != ["Sector", "Timesteps", "Frequency (%)", "R2"]:
            return self.generic(selection, table)
        reference, device = speeds
        self.ident = reference[0]
        selection = scope_at_the_test(selection)
        numbered = [r for r, row in enumerate(table["rows"]) if row.strip().isdigit()]
        n = sm.sectors_chosen(table.get("choice"))
        self.compare(self.where(selection, table, "", "the number of sectors"), str(len(numbered)), n)
        x, y, directions = concurrent_pairs(self.wb, selection, reference, device, self.direction(reference[0]))
        has = ~np.isnan(directions)
        sector = np.where(has, sm.sector_of(np.where(has, directions, 0.0), n), -1) if n else np.full(len(x), -1)
        groups = {"All data": np.ones(len(x), dtype=bool), "All sectors": has}
        for r in numbered:
            groups[r] = sector == int(table["rows"][r]) - 1
        all_sectors = int(has.sum())
        dominant = dominant_sectors(x, y, directions, n) if n else None
        for r, row in enumerate(table["rows"]):
            label = table["cells"][r][0].strip()
            where_row = row.strip() or label
            cells = dict(zip(table["headings"], table["cells"][r]))
            if r in groups or label in ("All data", "All sectors"):
                keep = groups[r] if r in groups else groups[label]
                count = int(keep.sum())
                share = None if label == "All data" else sm.share(count, all_sectors)
                r2 = r_squared(x[keep], y[keep]) if count >= LEAST_SECTOR_PAIRS else None
            elif label in ("Dominant sector", "Dominant sectors") and dominant:
                taken, r2, count = dominant
                self.compare_text(self.where(selection, table, where_row, "Sector"), label,
                                  "Dominant sector" if len(taken) == 1 else "Dominant sectors")
                share = sm.share(count, all_sectors)
                r2 = r2 if count >= LEAST_SECTOR_PAIRS else None
            else:
                for heading in table["headings"][1:]:
                    self.cannot_judge(table["kind"], heading, self.where(selection, table, where_row, heading),
                                      cells[heading])
                continue
            for heading, model in (("Timesteps", count), ("Frequency (%)", share), ("R2", r2)):
                self.compare(self.where(selection, table, where_row, heading), cells[heading], model)

    # --- the data recovery and the mean speed by month ---

    def rsd_by_month(self, selection, table):
        """Each speed's coverage and mean, or recovery, by month and of
        all."""
        units, read = self.means_units(selection, table, None)
        if not units:
            return self.generic(selection, table)
        idents = sorted({i for i, _, _ in units.values()}, key=list(self.wb.datasets).index)
        if selection.get("concurrency") and len(idents) > 1:
            # The one chain of both datasets' primary speeds and directions,
            # on the grid the comparison pairs them on.
            on_grid, chain = self.paired_steps(
                selection, [(i, c) for i in idents for c in (self.primary_speed(i), self.direction(i)) if c])
            for i in idents:
                f = self.wb.frame(i, on_grid)
                read[i] = (on_grid, self.wb.possible_on_own_grid(i, selection, onto=on_grid["grid"]) &
                           np.isin(f.index.asi8, chain.asi8))
        of = {}
        for h, (i, c, _) in units.items():
            records, whole = self.unit_records(i, c, read[i], True)
            f = self.wb.frame(i, read[i][0])
            for (year, month), record in records.items():
                record["calendar"] = sm.calendar_steps(f, year, month)
            of[h] = (records, whole)
        start, end = self.monthly_means_range(selection, idents)
        months = touched(start, end, True)
        self.ident = None
        self.compare_text(self.where(selection, table, "", "months"), " ".join(table["rows"]),
                          " ".join(f"{y} {sm.MONTHS[m - 1]}" for y, m in months) + " All")
        for r, row, heading, where, text, figure, (records, whole) in self.unit_cells(selection, table, units, of):
            record = whole if row == "All" else records.get(months[r]) if r < len(months) else None
            if record is None or (not whole["valid"] and (row == "All" or figure == "DRR (%)")):
                expected = None
            elif figure == "DRR (%)":
                # A recovery of no possible step is none.
                expected = sm.share(record["valid"], record["possible"])
            elif figure == "DCR (%)":
                expected = whole_coverage(records, whole) if row == "All" else record["coverage"]
            else:
                expected = record["mean"] if record["valid"] else None
            self.compare(where, text, expected)

