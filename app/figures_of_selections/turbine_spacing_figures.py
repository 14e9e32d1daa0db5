"""The figures of the turbine spacing analysis (the Turbine Spacing window's
two tables and the report's tables of spacing by sector and of effective
turbulence by speed), worked out from the files with the model of
selection_model.py (the program's code is not read here).

- The steps counted: those at which the speed and its turbulence intensity
  are valid under the selection, read on the selection's grid, and the
  direction holds a value (its flags are not asked), by the direction's
  sector (sector 0 centred on north, 360 in it; as many as the sectors
  combo names, else the default 16, a row or a group of columns each) and
  the speed's bin: 30
  bins of 1 m/s from 0.5 to 30.5 m/s (the lower end in, the upper out, the
  last bin's in); a speed outside them is counted in no bin. No least speed.
- A sector's occurrences are its steps in the bins; its ambient
  representative intensity is of the intensities of all its steps, binned
  or not: the mean and 1.28 sample standard deviations.
- The ambient intensity I0 of a bin is the representative intensity of
  the steps at which the speed, the intensity and the direction are all
  valid under the selection, in that bin, whatever their sector.
- At a spacing s (rotor diameters) and the bin's midpoint V: the thrust
  coefficient Ct = min(1, 7 / V), the wake's centre-line intensity
  IT = sqrt(1 / (1.5 + 0.8 s / sqrt(Ct))^2 + I0^2), the sector's share p of
  the bin's steps and the effective intensity
  ((1 - p) I0^m + p IT^m)^(1/m), m the blade's Woehler exponent (I0 where
  p is no more than 1e-6).
- A bin breaks the limit where its share of all binned steps is at least
  1 %, V lies from 7 to 25 m/s and its effective intensity exceeds the
  category's representative intensity Iref (0.75 + 5.6 / V) (no exceedance
  allowed). A sector's spacing starts at 2 and grows by 0.1
  while a bin breaks the limit and the spacing is below 10: the sector
  complies where no bin breaks it at the spacing reached. A bin without an
  ambient intensity (no step at its speeds with all three valid) has no
  centre-line or effective intensity and breaks no limit; where no bin
  breaks it but a considered bin has none, the sector's compliance is not
  known ("n/a") and it shows no spacing. A sector of no occurrence (its
  effective intensity the ambient one in every bin) shows no spacing; its
  headings show the spacing the search reached.
- The detailed table (a row each of the 30 bins, their number judged) adds
  by bin its ends, its steps over all sectors and their share of all (none
  of no step), the mean, deviation and representative of its ambient
  intensities (none of a bin of no step), the thrust coefficient, and by
  sector the centre-line intensity; its totals
  are each sector's steps and share of all. A sector's figures of a bin it
  has no step in are blank beside its count of 0.
- The settings are the defaults but for the list entry a table is shown
  under: a sector count, a turbulence category (A+ 0.18, A 0.16, B 0.14, C
  0.12) or a blade material (steel 4, fibreglass 10; a custom one keeps 4).
- Concurrency across datasets takes no step out: the unit selects its
  steps for its own speed and intensity alone, so its figures are those of
  the dataset under the rest of the selection, on the grid the selection
  names (its own where it names none).
- A direction averaged on a coarser grid within its rounding of a sector
  boundary may lie in either sector: the two sectors' counts are bounded by
  the steps surely in them and those that may be, and their other figures
  (of their steps' intensities, the spacing searched with their shares) are
  not judged.
"""

import re

import numpy as np

import selection_model as sm
from turbulence_figures import REPRESENTATIVE

EDGES = np.arange(31, dtype="float32") + np.float32(0.5)
MIDPOINTS = np.arange(1, 31, dtype="float32")
LEAST_FREQUENCY = 1.0
SPEED_RANGE = (7.0, 25.0)
MOST_SPACING = 10.0
# The settings' IEC turbulence categories, by their names and the labels
# the settings list them under, and their reference intensities.
CATEGORIES = {"A+": 0.18, "A": 0.16, "B": 0.14, "C": 0.12}
CATEGORY_LABELS = {"A+ (very high turbulence)": "A+", "A (high turbulence)": "A", "B (moderate turbulence)": "B",
                   "C (low turbulence)": "C"}
# The blade materials' Woehler exponents; a custom one keeps the exponent.
MATERIALS = {"steel": 4.0, "fibreglass": 10.0}
# The settings the analysis starts with.
DEFAULTS = {"category": "A+", "wohler": 4.0}


def speed_bins(speeds):
    """The bin of each speed (-1 outside the edges)."""
    s = np.asarray(speeds, dtype="float32")
    with np.errstate(invalid="ignore"):
        inside = (s >= EDGES[0]) & (s <= EDGES[-1])
    return np.where(inside, np.minimum(np.searchsorted(EDGES, s, side="right") - 1, len(MIDPOINTS) - 1), -1)


def grouped(values, groups, n):
    """Count, mean, sample standard deviation (0 of one value) and
    representative intensity of the values of each of n groups (none of an
    empty group)."""
    count = np.bincount(groups, minlength=n)[:n]
    total = np.bincount(groups, weights=values, minlength=n)[:n]
    with np.errstate(invalid="ignore", divide="ignore"):
        mean = total / count
        squares = np.bincount(groups, weights=(values - mean[groups]) ** 2, minlength=n)[:n]
        sd = np.where(count > 1, np.sqrt(squares / (count - 1)), 0.0)
    mean = np.where(count > 0, mean, np.nan)
    sd = np.where(count > 0, sd, np.nan)
    return {"count": count, "mean": mean, "sd": sd, "representative": mean + REPRESENTATIVE * sd}


def category_intensity(v, iref):
    """The normal turbulence model's representative intensity at a speed."""
    v = np.float32(v)
    return np.where(v > 0, np.float32(iref) * (np.float32(0.75) + np.float32(5.6) / v), np.float32(0.0))


def spacings():
    """The spacings the search tries: from 2 by 0.1 (single precision) to
    the first of 10 or more."""
    out = [np.float32(2.0)]
    while out[-1] < MOST_SPACING:
        out.append(np.float32(out[-1] + np.float32(0.1)))
    return np.array(out, dtype="float32")


def effective(ambient, share, spacing, wohler):
    """Centre-line wake intensity and effective intensity of each bin of
    each sector (share: the sector's percentage of the bin's steps) at each
    sector's spacing."""
    ct = np.minimum(1.0, 7.0 / MIDPOINTS.astype("float64"))
    wake = np.sqrt(1.0 / (1.5 + 0.8 * spacing[:, None] / np.sqrt(ct)[None, :]) ** 2 + ambient[None, :] ** 2)
    p = share / 100.0
    with np.errstate(invalid="ignore"):
        mixed = ((1 - p) * ambient[None, :] ** wohler + p * wake ** wohler) ** (1.0 / wohler)
    return wake, np.where(share > 1e-4, mixed, ambient[None, :])


def turbine_spacing(values, speed, intensity, sector, all_valid, n, settings):
    """The spacing analysis of n sectors. values: the columns on the
    selection's grid; sector: each step's sector (-1 none) at the steps of
    the speed and intensity valid with a direction; all_valid: the steps
    at which all three are valid."""
    counted = sector >= 0
    ti = values[intensity].astype("float32").astype("float64")
    binned = speed_bins(values[speed])
    inside = counted & (binned >= 0)
    bins = len(MIDPOINTS)
    cells = grouped(ti[inside], sector[inside] * bins + binned[inside], n * bins)
    cells = {k: v.reshape(n, bins) for k, v in cells.items()}
    ambient_of_sector = grouped(ti[counted], sector[counted], n)
    every = all_valid & (binned >= 0)
    of_all = grouped(ti[every], binned[every], bins)
    ambient = of_all["representative"]
    counts = cells["count"]
    of_bin = counts.sum(axis=0)
    share = 100.0 * counts / np.maximum(of_bin, 1)
    frequency = 100.0 * of_bin / max(counts.sum(), 1)
    limit = category_intensity(MIDPOINTS, CATEGORIES[settings["category"]])
    wohler = settings["wohler"]
    considered = (frequency >= LEAST_FREQUENCY) & (MIDPOINTS >= SPEED_RANGE[0]) & (MIDPOINTS <= SPEED_RANGE[1])
    # A bin without an ambient intensity (no step at its speeds with all
    # three valid) has no effective intensity and breaks no limit.
    tried = spacings()
    spacing = np.full(n, tried[-1])
    with np.errstate(invalid="ignore"):
        for s in tried[::-1]:
            _, ieff = effective(ambient, share, np.full(n, s), wohler)
            breaks = (considered[None, :] & (ieff > limit[None, :])).any(axis=1)
            spacing = np.where(~breaks, s, spacing)
        wake, ieff = effective(ambient, share, spacing, wohler)
        breaks = (considered[None, :] & (ieff > limit[None, :])).any(axis=1)
    # Where no bin breaks it but a considered bin has no ambient intensity
    # the compliance is not known, nor the spacing.
    unknown = ~breaks & (considered & np.isnan(ambient)).any()
    # A sector of no occurrence shows no spacing (the search's start or
    # end would read as one found); its compliance is that of the ambient
    # intensities alone.
    empty = counts.sum(axis=1) == 0
    compliant = np.where(unknown, None, ~breaks)
    return {"cells": cells, "sector": ambient_of_sector, "bin": of_all, "of_bin": of_bin, "limit": limit,
            "searched": spacing, "spacing": np.where(empty | unknown, np.nan, spacing), "compliant": compliant,
            "wake": wake, "effective": ieff}


def sector_bounds(low, high, binned, n):
    """The steps surely in each of n sectors' bins and those that may be,
    of the sectors of each step on either side of its rounding (-1 none) and
    its bin (-1 none), and the sectors a step may lie in or beside."""
    either = low != high
    surely = (binned >= 0) & ~either & (low >= 0)
    least = np.zeros((n, len(MIDPOINTS)), dtype="int64")
    np.add.at(least, (low[surely], binned[surely]), 1)
    most = least.copy()
    for side in (low, high):
        np.add.at(most, (side[either & (binned >= 0)], binned[either & (binned >= 0)]), 1)
    uncertain = np.zeros(n, dtype=bool)
    uncertain[np.concatenate([low[either], high[either]])] = True
    return {"least": least, "most": most, "uncertain": uncertain}


def spacing_text(spacing):
    """A spacing of three significant digits, no trailing zeros."""
    return f"{float(spacing):.3g}"


class TurbineSpacingFigures:
    """The judge's tables of the turbine spacing analysis."""

    @staticmethod
    def spacing_settings(table):
        """The settings a table is of: the defaults, but for the category or
        the blade material of the list entry it is shown under."""
        settings = dict(DEFAULTS)
        entry = re.fullmatch(r"list entry '(.*?)'(?: choice '.*')?", table.get("choice") or "")
        if entry and entry.group(1) in CATEGORY_LABELS:
            settings["category"] = CATEGORY_LABELS[entry.group(1)]
        elif entry and entry.group(1) in MATERIALS:
            settings["wohler"] = MATERIALS[entry.group(1)]
        return settings

    def spacing_analysis(self, ident, selection, n, settings):
        speed = self.primary_speed(ident)
        direction = self.direction(ident)
        intensity = sm.turbulence_column(speed) if speed else None
        if direction is None or intensity not in self.wb.datasets[ident].calculated:
            return None
        key = (ident, repr(sorted(selection.items())), n, repr(sorted(settings.items())))
        cache = self.__dict__.setdefault("_spacing_analyses", {})
        if key not in cache:
            f = self.wb.frame(ident, selection)
            chain = self.wb.valid(ident, speed, selection) & self.wb.valid(ident, intensity, selection)
            directions = f.values[direction]
            held = chain & ~np.isnan(directions)
            low, high = (np.where(held, side, -1) for side in sm.sectors_either_side(
                np.nan_to_num(directions, nan=-1.0), n, self.averaged(ident, selection)))
            all_valid = chain & self.wb.valid(ident, direction, selection)
            model = turbine_spacing(f.values, speed, intensity, low, all_valid, n, settings)
            model.update(sector_bounds(low, high, speed_bins(f.values[speed]), n))
            cache[key] = model
        return cache[key]

    def spacing_by_sector(self, selection, table, ident):
        n = sm.sectors_chosen(table.get("choice"))
        model = self.spacing_analysis(ident, selection, n, self.spacing_settings(table))
        if model is None:
            return
        self.ident = ident
        self.compare(self.where(selection, table, "", "the number of sectors"), str(len(table["rows"])), n)
        for r, row in enumerate(table["rows"][:n]):
            for c, heading in enumerate(table["headings"]):
                where = self.where(selection, table, row, heading)
                text = table["cells"][r][c]
                if heading == "Total Occurrences in Sector":
                    self.compare_count(where, text, int(model["least"][r].sum()), int(model["most"][r].sum()))
                elif model["uncertain"][r]:
                    continue
                elif heading == "Ambient Representative TI in Sector":
                    self.compare(where, text, model["sector"]["representative"][r])
                elif heading.startswith("Upwind Spacing"):
                    spacing = float(model["spacing"][r])
                    self.compare(where, text, None if np.isnan(spacing) else spacing)
                elif heading == "Compliant in this Sector?":
                    verdict = model["compliant"][r]
                    self.compare_text(where, text, "n/a" if verdict is None else "yes" if verdict else "no")

    # The detailed table's columns of all sectors and of one sector, by
    # their headings' ends, and the figure of each.
    ALL_SECTORS = (("Midpoint (m/s)", "midpoint"), ("Endpoints Lower (m/s)", "lower"),
                   ("Endpoints Upper (m/s)", "upper"), ("All Sectors Occurrences", "occurrences"),
                   ("All Sectors Frequency (%)", "frequency"), ("All Sectors Mean TI", "mean"),
                   ("All Sectors Standard Deviation of TI", "sd"), ("All Sectors Representative TI", "representative"),
                   ("Thrust Coeff.", "thrust"), ("Representative TI", "limit"))
    OF_A_SECTOR = (("This Sector Occurrences", "occurrences"), ("Centre- Wake TI", "wake"),
                   ("Effective TI", "effective"))

    @staticmethod
    def sector_columns(headings):
        """Each sector's columns: (sector, spacing text, figure) by column,
        the detailed table's "<label> (d = 2) <figure>" and the compact
        one's "Effective TI Sector <label> d = 2"."""
        out = {}
        labels = []
        for c, heading in enumerate(headings):
            detailed = re.fullmatch(r"(.+) \(d = ([\d.,]+)\) (.+)", heading)
            compact = re.fullmatch(r"(?:Effective TI )?Sector (.+) d = ([\d.,]+)", heading)
            m = detailed or compact
            if not m:
                continue
            if m.group(1) not in labels:
                labels.append(m.group(1))
            figure = m.group(3) if detailed else "Effective TI"
            key = next((k for words, k in TurbineSpacingFigures.OF_A_SECTOR if figure == words), None)
            out[c] = (labels.index(m.group(1)), m.group(2), key)
        return out, len(labels)

    def effective_by_speed(self, selection, table, ident):
        headings = table["headings"]
        sectors, shown = self.sector_columns(headings)
        n = sm.sectors_chosen(table.get("choice"))
        model = self.spacing_analysis(ident, selection, n, self.spacing_settings(table)) if shown else None
        if model is None:
            return
        self.ident = ident
        self.compare(self.where(selection, table, "heading", "the number of sectors"), str(shown), n)
        sectors = {c: sector for c, sector in sectors.items() if sector[0] < n}
        first = min(sectors)
        counts = model["cells"]["count"]
        total = int(counts.sum())
        for c, (k, text, _) in sectors.items():
            where = self.where(selection, table, "heading", headings[c])
            if not model["uncertain"][k]:
                self.compare_text(where, text, spacing_text(model["searched"][k]))
        numbered = [r for r, row in enumerate(table["rows"]) if re.fullmatch(r"\d+", row.strip())]
        self.compare(self.where(selection, table, "heading", "the number of bins"), str(len(numbered)), len(MIDPOINTS))
        for r, row in enumerate(table["rows"]):
            cells = table["cells"][r]
            b = int(row) - 1 if r in numbered and int(row) <= len(MIDPOINTS) else None
            for c, heading in enumerate(headings):
                where = self.where(selection, table, row or cells[0], heading)
                if c in sectors:
                    k, _, key = sectors[c]
                    if key is None:
                        self.cannot_judge(table["kind"], heading, where, cells[c])
                    elif key == "occurrences" and (b is not None or cells[0] == "Total Occurrences"):
                        part = (k, b) if b is not None else k
                        self.compare_count(where, cells[c], int(model["least"][part].sum()),
                                           int(model["most"][part].sum()))
                    elif model["uncertain"][k]:
                        pass
                    elif b is not None:
                        figure = float(model[key][k, b])
                        self.compare(where, cells[c], figure if counts[k, b] > 0 and not np.isnan(figure) else None)
                    elif key == "occurrences" and cells[0] == "Sector Frequency (%)":
                        self.compare(where, cells[c], sm.share(int(counts[k].sum()), total))
                    continue
                key = next((k for words, k in self.ALL_SECTORS if heading.endswith(words)), None)
                if key is None or c > first:
                    continue
                if b is None:
                    if cells[0] == "Total Occurrences" and key in ("occurrences", "frequency"):
                        self.compare(where, cells[c], total if key == "occurrences" else sm.share(total, total))
                    continue
                v = float(MIDPOINTS[b])
                ambient = model["bin"]
                occupied = model["of_bin"][b] > 0 and ambient["count"][b] > 0
                figures = {"midpoint": v, "lower": v - 0.5, "upper": v + 0.5, "occurrences": int(model["of_bin"][b]),
                           "frequency": sm.share(int(model["of_bin"][b]), total),
                           "mean": ambient["mean"][b] if occupied else None,
                           "sd": ambient["sd"][b] if occupied else None,
                           "representative": ambient["representative"][b] if occupied else None,
                           "thrust": min(1.0, 7.0 / v), "limit": float(model["limit"][b])}
                self.compare(where, cells[c], figures[key])

    def report_TURBINE_SPACING_BY_SECTOR(self, selection, table):
        self.spacing_by_sector(selection, table, table["dataset"])

    def report_EFFECTIVE_TI_BY_SPEED(self, selection, table):
        self.effective_by_speed(selection, table, table["dataset"])

    def window_Turbine_Spacing(self, selection, table):
        ident = table["datasets"][0] if table["datasets"] else None
        if ident is None:
            return
        if "Total Occurrences in Sector" in table["headings"]:
            self.spacing_by_sector(selection, table, ident)
        else:
            self.effective_by_speed(selection, table, ident)
