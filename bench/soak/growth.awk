# Resident memory of a soak run: lines "WALL_SECONDS RSS_KIB" in, a summary out.
#   awk -v start=S -v end=E -v frames=N -f growth.awk SAMPLES
# A sample's game time is its wall time from start to end at the run's mean frame rate, N frames
# of 1/60 s. The growth is taken from the first minute of game time (the warm-up) to the end,
# from the two samples and from a least-squares line through all samples after the warm-up.
{ t[NR] = $1; kib[NR] = $2 }
END {
    if (NR < 2 || end <= start) { print "too few samples of resident memory"; exit }
    game = frames / 60
    for (i = 1; i <= NR; ++i) {
        g[i] = (t[i] - start) / (end - start) * game
        if (kib[i] > peak) peak = kib[i]
    }
    warm = game > 120 ? 60 : 0
    for (first = 1; first < NR && g[first] < warm; ++first) {}
    n = 0; sx = 0; sy = 0; sxx = 0; sxy = 0
    for (i = first; i <= NR; ++i) {
        ++n; sx += g[i]; sy += kib[i]; sxx += g[i] * g[i]; sxy += g[i] * kib[i]
    }
    span = g[NR] - g[first]
    slope = (n > 1 && n * sxx - sx * sx > 0) ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0
    grown = (kib[NR] - kib[first]) / 1024
    perHour = span > 0 ? grown / span * 3600 : 0
    printf "resident memory %.1f MiB at game minute %.1f, %.1f MiB at the end (minute %.1f), peak %.1f MiB\n",
        kib[first] / 1024, g[first] / 60, kib[NR] / 1024, g[NR] / 60, peak / 1024
    # The curve at tenths of the run, to tell a steady climb from one step.
    line = "resident MiB by game minute:"
    for (k = 0; k <= 10; ++k) {
        at = g[first] + span * k / 10
        for (j = first; j < NR && g[j] < at; ++j) {}
        line = line sprintf(" %.0f: %.1f", g[j] / 60, kib[j] / 1024)
    }
    print line
    printf "growth %+.2f MiB over %.1f min of game time after the warm-up: %+.2f MiB per hour of game time" \
        " (least-squares %+.2f MiB per hour); aim at most 1 MiB per hour\n",
        grown, span / 60, perHour, slope * 3600 / 1024
}
