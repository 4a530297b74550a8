# Resident memory of a soak run: lines "WALL_SECONDS RSS_KIB" in, a summary out.
#   awk -v start=S -v end=E -v frames=N -f growth.awk SAMPLES
# A sample's game time is its wall time from start to end at the run's mean frame rate, N frames
# of 1/60 s. The growth is taken from the first minute of game time (the warm-up) to the end:
# between the medians of the first and the last twentieth of the samples after the warm-up (the
# resident size wanders by a few MiB as the renderer's buffers come and go), and as the slope of a
# least-squares line through all of them.
function median(from, to,    n, i, j, v, x) {
    n = 0
    for (i = from; i <= to; ++i) v[++n] = kib[i]
    for (i = 2; i <= n; ++i) {
        x = v[i]
        for (j = i - 1; j >= 1 && v[j] > x; --j) v[j + 1] = v[j]
        v[j + 1] = x
    }
    return v[int((n + 1) / 2)]
}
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
    n = NR - first + 1
    w = int(n / 20) > 0 ? int(n / 20) : 1
    early = median(first, first + w - 1)
    late = median(NR - w + 1, NR)
    span = (g[NR - int((w - 1) / 2)] - g[first + int((w - 1) / 2)])
    sx = 0; sy = 0; sxx = 0; sxy = 0
    for (i = first; i <= NR; ++i) { sx += g[i]; sy += kib[i]; sxx += g[i] * g[i]; sxy += g[i] * kib[i] }
    slope = (n > 1 && n * sxx - sx * sx > 0) ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0
    printf "resident memory %.1f MiB after the first minute of game time, %.1f MiB at the end (minute %.1f)," \
        " peak %.1f MiB (medians of %d samples)\n", early / 1024, late / 1024, g[NR] / 60, peak / 1024, w
    # The curve at tenths of the run, to tell a steady climb from one step.
    line = "resident MiB by game minute:"
    for (k = 0; k <= 10; ++k) {
        at = g[first] + (g[NR] - g[first]) * k / 10
        for (j = first; j < NR && g[j] < at; ++j) {}
        line = line sprintf(" %.0f: %.1f", g[j] / 60, kib[j] / 1024)
    }
    print line
    grown = (late - early) / 1024
    perHour = span > 0 ? grown / span * 3600 : 0
    printf "growth %+.2f MiB over %.1f min of game time after the warm-up\n", grown, span / 60
    printf "summary: %d frames, %.1f min of game time in %.1f min of wall time; resident memory %+.2f MiB" \
        " per hour of game time (least-squares slope %+.2f); aim at most 1 MiB an hour: %s\n",
        frames, game / 60, (end - start) / 60, perHour, slope * 3600 / 1024, (perHour <= 1 ? "met" : "not met")
}
