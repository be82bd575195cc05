"""Yardstick for velmarine-cli plot: matplotlib (Agg) drawing one 64-point spectrum with axes, grid, title and a
three-line table into PNG files of the plot box's size, one new figure per file as a batch script would.

usage: plot_matplotlib.py SPECTRUM.json OUTDIR COUNT WIDTHxHEIGHT
SPECTRUM.json is velmarine-cli's `dataset DB N --json` output. Prints the plots per second of the drawing loop,
by the wall clock and per CPU second (interpreter start-up and imports excluded).
"""

import json
import os
import statistics
import sys
import time

import matplotlib

matplotlib.use("Agg")
from matplotlib.backends.backend_agg import FigureCanvasAgg  # noqa: E402
from matplotlib.figure import Figure  # noqa: E402


def main():
    spectrum_path, out_dir, count, size = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    width, height = (int(v) for v in size.split("x"))
    with open(spectrum_path) as f:
        spectrum = json.load(f)
    x = spectrum["wavelengths"]
    y = spectrum["values"]
    inside = [v for w, v in zip(x, y) if w < max(x)]
    mean = statistics.fmean(inside)
    row = ["1", f"{mean:.3f}", f"{statistics.pstdev(inside):.3f}", f"{min(inside):.3f}", f"{max(inside):.3f}",
           f"{(max(inside) - min(inside)) * 100 / max(inside):.0f}"]
    header = ["Channel", "Average", "Std dev.", "Min value", "Max value", "% Change"]
    note = [f"N.B. {len(inside)} of {len(x)}", "", "", "", "", ""]
    os.makedirs(out_dir, exist_ok=True)

    dpi = 100
    start = time.perf_counter()
    cpu_start = time.process_time()
    for i in range(count):
        fig = Figure(figsize=(width / dpi, height / dpi), dpi=dpi)
        FigureCanvasAgg(fig)
        ax = fig.add_axes((0.12, 0.45, 0.85, 0.45))
        ax.plot(x, y, color="black", linewidth=0.8)
        ax.set_xlim(min(x), max(x))
        ax.set_ylim(0, max(y) * 1.05)
        ax.grid(True, linestyle=":", color="black", linewidth=0.5)
        ax.set_xlabel("Wavelength, nm", fontsize=6)
        ax.set_ylabel("I/F", fontsize=6)
        ax.tick_params(labelsize=6)
        ax.set_title("Spectral Plot", fontsize=7)
        table = ax.table(cellText=[row, note], colLabels=header, loc="bottom", bbox=(0, -0.95, 1, 0.55))
        table.auto_set_font_size(False)
        table.set_fontsize(6)
        fig.savefig(os.path.join(out_dir, f"p{i + 1}.png"), dpi=dpi)
    elapsed = time.perf_counter() - start
    cpu = time.process_time() - cpu_start
    print(f"{count / elapsed:.3f} {count / cpu:.3f}")


if __name__ == "__main__":
    main()
