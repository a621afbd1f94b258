"""Every sound of the game, synthesised: short effects mixed to one loudness, and two pieces of
music (a melody over a pentatonic scale with taiko drums) that loop without a gap."""
import math
import numpy as np

RATE = 44100
# D minor pentatonic (in-scale feel): D F G A C
SCALE = [0, 3, 5, 7, 10]


def note_freq(degree, octave=4, root=62):
    semis = SCALE[degree % 5] + 12 * (degree // 5) + (octave - 4) * 12
    return 440.0 * 2 ** ((root + semis - 69) / 12)


def t_axis(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def env(n, attack=0.005, decay=0.2, total=None):
    t = np.arange(n) / RATE
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    return a * np.exp(-t / max(decay, 1e-4))


def rng(seed):
    return np.random.default_rng(seed)


def noise(seconds, seed):
    return rng(seed).uniform(-1, 1, int(seconds * RATE))


def bandpass_sweep(x, f0, f1):
    """A resonant sweep built from a bank of short windows: enough for whooshes."""
    n = len(x)
    out = np.zeros(n)
    spec_len = 1024
    hop = 256
    window = np.hanning(spec_len)
    freqs = np.fft.rfftfreq(spec_len, 1 / RATE)
    for start in range(0, n - spec_len, hop):
        frac = start / max(n - spec_len, 1)
        fc = f0 * (f1 / f0) ** frac
        seg = x[start:start + spec_len] * window
        spec = np.fft.rfft(seg)
        gain = np.exp(-((np.log(freqs + 1) - math.log(fc)) ** 2) / 0.15)
        out[start:start + spec_len] += np.fft.irfft(spec * gain) * window
    return out


def tone(freq, seconds, kind="sine", decay=0.3, attack=0.005, vibrato=0.0):
    t = t_axis(seconds)
    ph = 2 * math.pi * freq * t
    if vibrato:
        ph += vibrato * np.sin(2 * math.pi * 5.5 * t) * np.clip(t / 0.3, 0, 1)
    if kind == "sine":
        w = np.sin(ph)
    elif kind == "koto":  # plucked string: bright partials that die quickly
        w = sum(np.sin(ph * k) * (0.6 ** (k - 1)) * np.exp(-t * k * 1.5) for k in range(1, 7))
    elif kind == "flute":  # shakuhachi-like: breathy sine
        w = np.sin(ph) + 0.25 * np.sin(2 * ph) + 0.08 * noise(seconds, int(freq)) * np.exp(-t * 4)
    elif kind == "bell":
        w = sum(np.sin(ph * r) * a for r, a in ((1, 1), (2.76, 0.5), (5.4, 0.25), (8.9, 0.12)))
    elif kind == "metal":
        w = sum(np.sin(ph * r) * a for r, a in ((1, 1), (1.52, 0.7), (2.23, 0.5), (3.41, 0.35), (4.7, 0.2)))
    else:
        w = np.sign(np.sin(ph)) * 0.5
    return w * env(len(t), attack, decay)


def taiko(seconds=0.6, pitch=70, seed=1):
    t = t_axis(seconds)
    f = pitch * (1 + 0.8 * np.exp(-t * 30))
    ph = 2 * math.pi * np.cumsum(f) / RATE
    body = np.sin(ph) * np.exp(-t * 7)
    hit = noise(seconds, seed) * np.exp(-t * 60) * 0.5
    return body + hit


def rim(seconds=0.12, seed=2):
    t = t_axis(seconds)
    return (noise(seconds, seed) * 0.6 + np.sin(2 * math.pi * 1800 * t) * 0.4) * np.exp(-t * 70)


def mix(length, parts):
    out = np.zeros(int(length * RATE))
    for start, sig, gain in parts:
        i = int(start * RATE)
        j = min(len(out), i + len(sig))
        if i < len(out):
            out[i:j] += sig[:j - i] * gain
    return out


def loudest_window_rms(x, seconds=0.3):
    """Loudness as a listener hears a short effect: the RMS of its loudest 300 ms."""
    n = max(1, min(len(x), int(seconds * RATE)))
    energy = np.concatenate(([0.0], np.cumsum(x.astype(np.float64) ** 2)))
    windows = (energy[n:] - energy[:-n]) / n
    return math.sqrt(float(windows.max())) or 1.0


def level(x, target_rms=0.2, knee=0.8):
    """Bring a sound to the common loudness, then round off any peaks above the knee."""
    y = x * (target_rms / loudest_window_rms(x))
    over = np.abs(y) > knee
    y[over] = np.sign(y[over]) * (knee + (1 - knee) * 0.95 * np.tanh((np.abs(y[over]) - knee) / ((1 - knee) * 0.95)))
    return y


def fade_tail(x, seconds=0.02):
    n = min(len(x), int(seconds * RATE))
    x[-n:] *= np.linspace(1, 0, n)
    return x


# ---- effects --------------------------------------------------------------------------------

def kubiget():
    return mix(0.35, [(0, tone(1568, 0.3, "bell", 0.12), 0.6), (0.06, tone(2093, 0.28, "bell", 0.12), 0.6)])


def select():
    t = t_axis(0.12)
    return np.sin(2 * math.pi * 900 * t) * np.exp(-t * 60) + rim(0.12, 5) * 0.6


def katana_slash():
    whoosh = bandpass_sweep(noise(0.35, 11), 600, 5000) * np.hanning(int(0.35 * RATE))
    return mix(0.45, [(0, whoosh, 3.0), (0.12, tone(3200, 0.3, "metal", 0.08), 0.25)])


def shakin():
    ring = tone(2400, 1.0, "metal", 0.35, attack=0.02)
    scrape = bandpass_sweep(noise(0.4, 12), 2000, 8000) * np.hanning(int(0.4 * RATE))
    return mix(1.0, [(0, scrape, 2.0), (0.25, ring, 0.6)])


def hissatu_kogeki():
    boom = taiko(1.0, 45, 21)
    cut = bandpass_sweep(noise(0.3, 22), 800, 6000) * np.hanning(int(0.3 * RATE))
    return mix(1.1, [(0, cut, 2.5), (0.12, boom, 1.2), (0.12, noise(0.6, 23) * np.exp(-t_axis(0.6) * 8), 0.3)])


def levelup():
    parts = [(i * 0.07, tone(note_freq(d, 5), 0.4, "koto", 0.25), 0.5) for i, d in enumerate((0, 2, 3, 4, 5, 7))]
    return mix(0.9, parts)


def stage_start():
    parts = [(0, taiko(0.7, 60, 1), 1.0), (0.25, taiko(0.7, 60, 2), 0.9), (0.5, taiko(1.0, 50, 3), 1.1)]
    for i, d in enumerate((5, 7, 9, 7)):
        parts.append((0.75 + i * 0.22, tone(note_freq(d, 4), 0.6, "flute", 0.5, 0.03, 3), 0.4))
    return mix(2.2, parts)


def stageclear():
    parts = []
    melody = [(0, 5), (0.18, 7), (0.36, 9), (0.54, 10), (0.9, 12)]
    for t0, d in melody:
        parts.append((t0, tone(note_freq(d, 4), 0.9, "koto", 0.5), 0.5))
        parts.append((t0, tone(note_freq(d - 5, 4), 0.9, "koto", 0.5), 0.3))
    parts += [(0, taiko(0.6, 70, 4), 0.7), (0.54, taiko(0.6, 70, 5), 0.7), (0.9, taiko(1.2, 55, 6), 1.0)]
    parts.append((0.9, tone(note_freq(12, 4), 1.6, "bell", 0.8), 0.25))
    return mix(2.8, parts)


def boss_battle():
    parts = []
    for beat in range(16):
        t0 = beat * 0.25
        parts.append((t0, taiko(0.5, 55 if beat % 4 == 0 else 75, 30 + beat), 1.0 if beat % 4 == 0 else 0.6))
    horn = tone(note_freq(0, 3), 1.6, "flute", 0.9, 0.1, 2) + tone(note_freq(0, 2), 1.6, "saw", 0.9, 0.1) * 0.3
    parts += [(0, horn, 0.6), (2.0, tone(note_freq(3, 3), 1.6, "flute", 0.9, 0.1, 2), 0.6)]
    return mix(4.2, parts)


def boss_lose():
    parts = [(i * 0.5, tone(note_freq(d, 4), 1.0, "flute", 0.6, 0.05, 4), 0.5) for i, d in enumerate((4, 3, 1, 0))]
    parts.append((1.5, taiko(1.2, 45, 40), 0.7))
    return mix(3.0, parts)


def boss_scroll():
    parts = [(i * 0.06, taiko(0.3, 80 + i, 50 + i), 0.3 + i * 0.03) for i in range(18)]
    return mix(1.5, parts)


def boss_scroll_last():
    gong = tone(180, 2.4, "bell", 1.2, 0.01) + tone(92, 2.4, "metal", 1.5, 0.01) * 0.6
    return mix(2.4, [(0, taiko(1.2, 40, 60), 1.3), (0.02, gong, 0.5)])


def boss_win():
    parts = []
    for t0, d in ((0, 5), (0.15, 5), (0.3, 7), (0.6, 10), (0.9, 12)):
        parts.append((t0, tone(note_freq(d, 4), 1.0, "koto", 0.6), 0.5))
    parts += [(0.9, tone(note_freq(12, 3), 2.0, "flute", 1.2, 0.05, 3), 0.35)]
    parts += [(t, taiko(0.6, 65, 70 + i), 0.8) for i, t in enumerate((0, 0.3, 0.6, 0.9, 1.05))]
    return mix(3.0, parts)


def bossdeath():
    t = t_axis(1.6)
    rumble = lowpass_fast(noise(1.6, 80), 300) * np.exp(-t * 2.5)
    return mix(1.6, [(0, taiko(1.4, 35, 81), 1.4), (0, rumble, 2.5), (0, noise(0.3, 82) * np.exp(-t_axis(0.3) * 20), 0.5)])


def cooler():
    parts = [(i * 0.05, tone(note_freq(d, 6), 0.5, "bell", 0.25), 0.25) for i, d in enumerate((0, 2, 4, 3, 5, 7, 9, 8))]
    shimmer = bandpass_sweep(noise(1.0, 90), 3000, 9000) * np.hanning(int(RATE * 1.0))
    return mix(1.2, parts + [(0, shimmer, 0.8)])


def tensei():
    parts = []
    for i, d in enumerate((0, 2, 4, 5, 7, 9)):
        parts.append((i * 0.25, tone(note_freq(d, 4), 2.5, "bell", 1.2), 0.25))
        parts.append((i * 0.25, tone(note_freq(d, 3), 2.5, "flute", 1.2, 0.2), 0.2))
    return mix(3.6, parts)


def itembird():
    t = t_axis(0.22)
    chirp = np.sin(2 * math.pi * np.cumsum(1800 + 900 * np.sin(t * 40)) / RATE) * np.exp(-t * 10)
    return mix(0.7, [(0, chirp, 0.6), (0.28, chirp, 0.5), (0.42, chirp, 0.4)])


def share():
    return mix(0.4, [(0, rim(0.1, 95), 0.8), (0.12, rim(0.1, 96), 0.8),
                     (0.12, tone(1320, 0.25, "bell", 0.1), 0.3)])


def lowpass_fast(x, cutoff):
    spec = np.fft.rfft(x)
    freqs = np.fft.rfftfreq(len(x), 1 / RATE)
    spec *= 1 / (1 + (freqs / cutoff) ** 4)
    return np.fft.irfft(spec, len(x))


EFFECTS = {
    "kubiget": kubiget, "select": select, "katana-slash2": katana_slash, "shakin1": shakin,
    "hissatu_kogeki": hissatu_kogeki, "levelup": levelup, "stage_start": stage_start,
    "stageclear": stageclear, "boss_battle": boss_battle, "boss_lose": boss_lose,
    "boss_scroll": boss_scroll, "boss_scroll_last": boss_scroll_last, "boss_win": boss_win,
    "bossdeath1": bossdeath, "cooler": cooler, "tensei": tensei, "itembird": itembird,
    "share": share,
}


# ---- music ----------------------------------------------------------------------------------

# Phrases of two bars (eight beats) on the scale's degrees 0-9 (D4 up to two octaves), as
# (degree, beats); None is a rest.
PHRASES = {
    "A": [(3, 1), (4, 0.5), (5, 0.5), (4, 1), (3, 1), (2, 0.5), (3, 0.5), (1, 1.5), (0, 1.5)],
    "A2": [(3, 1), (4, 0.5), (5, 0.5), (6, 1), (5, 1), (4, 0.5), (5, 0.5), (3, 2), (None, 1)],
    "B": [(5, 0.5), (6, 0.5), (7, 1), (6, 0.5), (5, 0.5), (4, 1), (5, 0.5), (4, 0.5), (3, 1),
          (2, 1), (3, 1)],
    "B2": [(7, 1), (8, 1), (7, 0.5), (6, 0.5), (5, 1), (4, 0.5), (3, 0.5), (4, 1), (5, 2)],
    "C": [(4, 1), (3, 0.5), (2, 0.5), (1, 1), (2, 1), (0, 4)],
}
# the drone under each phrase: the root, or the fourth and fifth for the answering phrases
DRONE = {"A": 0, "A2": 0, "B": 2, "B2": 3, "C": 0}
SONG = ["A", "A2", "B", "B2", "A", "A2", "B", "C"]


def compose(passes, tempo, seed, voices, intro_bars=2, outro_bars=0, loops=True):
    """Taiko intro, the song's eight phrases once per pass (each pass with its own lead voice,
    later passes with a harmony a third below), an optional outro of long tones. A piece that
    loops has its ringing tail folded onto the start, so it loops without a seam; one that does
    not ends on a last chord and rings out."""
    beat = 60.0 / tempo
    bar_len = 4 * beat
    bars = intro_bars + passes * len(SONG) * 2 + outro_bars
    length = bars * bar_len
    out = np.zeros(int(round(length * RATE)) + RATE * 4)

    def put(start, sig, gain):
        i = int(start * RATE)
        out[i:i + len(sig)] += sig * gain

    def drums(t0, bar, busy):
        put(t0, taiko(0.7, 58, seed + bar), 0.9)
        put(t0 + 2 * beat, taiko(0.6, 72, seed + bar + 500), 0.55)
        if busy:
            put(t0 + 1.5 * beat, taiko(0.5, 80, seed + bar + 700), 0.35)
            put(t0 + 3.5 * beat, taiko(0.5, 72, seed + bar + 900), 0.45)
        for k in range(4):
            put(t0 + (k + 0.5) * beat, rim(0.1, seed + bar * 8 + k), 0.16)

    for bar in range(intro_bars):
        drums(bar * bar_len, bar, busy=bar == intro_bars - 1)
    t = intro_bars * bar_len
    for p in range(passes):
        lead = voices[p % len(voices)]
        for name in SONG:
            for half in range(2):
                drums(t + half * bar_len, int(t / bar_len) + half, busy=name.startswith("B"))
            root = note_freq(DRONE[name], 2)
            put(t, tone(root, 2 * bar_len + 0.3, "koto", 2.4), 0.22)
            put(t, tone(root * 1.5, 2 * bar_len + 0.3, "sine", 3.0, 0.3), 0.1)
            pos = t
            for degree, beats in PHRASES[name]:
                dur = beats * beat
                if degree is not None:
                    flute = lead == "flute"
                    put(pos, tone(note_freq(degree, 4), dur + (0.05 if flute else 0.4), lead,
                                  dur if flute else 0.45, 0.04 if flute else 0.008,
                                  3 if flute else 0), 0.42)
                    if p > 0 and degree >= 2:  # harmony a scale step pair below
                        put(pos, tone(note_freq(degree - 2, 4), dur + 0.3, "koto", 0.4), 0.16)
                pos += dur
            t += 2 * bar_len
    for bar in range(outro_bars):
        t0 = t + bar * bar_len
        put(t0, taiko(0.9, 52, seed + 3000 + bar), 0.6 if bar % 2 == 0 else 0.3)
        put(t0, tone(note_freq([0, 2, 3, 0, 4, 0][bar % 6], 4), bar_len, "flute", bar_len, 0.2, 3), 0.35)
        put(t0, tone(note_freq(0, 2), bar_len + 0.3, "koto", 2.4), 0.22)
    n = int(round(length * RATE))
    if not loops:
        put(length, taiko(1.2, 48, seed + 5000), 0.7)
        for freq, gain in ((note_freq(0, 2), 0.26), (note_freq(0, 3), 0.2), (note_freq(4, 3), 0.14),
                           (note_freq(0, 4), 0.12)):
            put(length, tone(freq, 3.8, "koto", 3.2), gain)
        return fade_tail(out[:n + int(3.9 * RATE)], 0.5)
    tail = out[n:]
    out = out[:n]
    out[:len(tail)] += tail
    return out


def closing_loop(seed=33, tempo=60):
    """The ending's last screen: slow koto and flute long tones over a low drone, quiet, looping
    without a seam."""
    beat = 60.0 / tempo
    bar_len = 4 * beat
    degrees = [0, 2, 3, 2, 4, 3, 2, 0]
    length = len(degrees) * bar_len
    out = np.zeros(int(round(length * RATE)) + RATE * 4)

    def put(start, sig, gain):
        i = int(start * RATE)
        out[i:i + len(sig)] += sig * gain

    for bar, degree in enumerate(degrees):
        t0 = bar * bar_len
        put(t0, tone(note_freq(0, 2), bar_len + 0.5, "sine", 3.0, 0.5), 0.18)
        put(t0, tone(note_freq(degree, 4), 2 * beat, "flute", 2 * beat, 0.3, 3), 0.22)
        put(t0 + 2 * beat, tone(note_freq(degree, 3), 2 * beat + 0.4, "koto", 1.6), 0.2)
        if bar % 2 == 0:
            put(t0, taiko(0.9, 50, seed + bar), 0.25)
    n = int(round(length * RATE))
    tail = out[n:]
    out = out[:n]
    out[:len(tail)] += tail
    return out


MUSIC = {
    # 2 + 32 bars at 128 beats a minute: 63.75 s
    "maintheme": lambda: compose(passes=2, tempo=128, seed=7, voices=["koto", "flute"]),
    # 2 + 48 + 6 bars at 98: 137.1 s, from the ending's first second to its buttons, then a
    # last chord ringing out for 3.9 s
    "ending": lambda: compose(passes=3, tempo=98, seed=21, voices=["flute", "koto", "flute"],
                              outro_bars=6, loops=False),
    # 8 bars at 60: 32 s, looped on the ending's last screen once the ending's music is over
    "ending_last": lambda: closing_loop(),
}


# Loudness of the music pieces (RMS of the loudest 0.3 s); the last screen's loop sits lower.
MUSIC_RMS = {"ending_last": 0.1}


def to_pcm16(x):
    return (np.clip(x, -1, 1) * 32767).astype("<i2").tobytes()
