"""The game's ten sounds, synthesised: four crashes, game-over tune, arrival
jingle, looping music, time-out alarm, splash and dog bark. Mono 8-bit PCM."""

import struct

import numpy as np

RATE = 6000
BAND = 2700.0  # everything stays below this at 6 kHz


def wav_bytes(samples, rate):
    """RIFF WAVE, PCM mono 8-bit unsigned; samples are floats in -1..1."""
    data = np.clip(np.round(128 + 127 * samples), 1, 255).astype(np.uint8).tobytes()
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate, 1, 8)
    body = b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt + b"data" + struct.pack("<I", len(data)) + data
    if len(data) % 2:
        body += b"\0"
    return b"RIFF" + struct.pack("<I", len(body)) + body


def n_samples(seconds, rate=RATE):
    return int(round(seconds * rate))


def times(n, rate=RATE):
    return np.arange(n) / rate


def lowpass(x, cutoff, rate=RATE, high=None):
    """Zero-phase filter in the frequency domain with smooth edges: keeps
    frequencies below cutoff (and above high, when given)."""
    n = len(x)
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(n, 1 / rate)
    gain = 1 / (1 + (f / cutoff) ** 8)
    if high is not None:
        gain *= 1 / (1 + (high / np.maximum(f, 1e-3)) ** 4)
    return np.fft.irfft(spectrum * gain, n)


def osc(freq, t, rate=RATE, harmonics=None, limit=BAND):
    """Band-limited tone with a per-sample frequency (array or scalar).
    harmonics: list of (number, amplitude); default a plain sine."""
    freq = np.broadcast_to(np.asarray(freq, dtype=float), t.shape)
    phase = 2 * np.pi * np.cumsum(freq) / rate
    if harmonics is None:
        harmonics = [(1, 1.0)]
    out = np.zeros_like(t)
    for k, a in harmonics:
        mask = (k * freq) < limit
        out += a * np.sin(k * phase) * mask
    return out


def saw(n):
    return [(k, 1.0 / k) for k in range(1, n + 1)]


def pulse(n, duty=0.25):
    return [(k, np.sin(np.pi * k * duty) / k) for k in range(1, n + 1)]


def tri(n):
    return [(k, (-1) ** ((k - 1) // 2) / k ** 2) for k in range(1, n + 1, 2)]


def expdecay(t, tau, start=0.0):
    return np.where(t >= start, np.exp(-(t - start) / tau), 0.0)


def adsr(n, attack, release, rate=RATE, sustain=1.0, decay=0.0):
    t = times(n, rate)
    env = np.minimum(1.0, t / max(attack, 1e-6))
    if decay > 0:
        env = env * (sustain + (1 - sustain) * np.exp(-t / decay))
    tail = (n - np.arange(n)) / (release * rate)
    return env * np.minimum(1.0, tail)


def finish(x, rate=RATE, peak=0.82, fade_in=0.003, fade_out=0.02, drive=0.0):
    """Normalise, fade both ends so that the sound starts and ends at the
    centre line, and stay clear of clipping. drive > 0 rounds off the peaks
    (a soft saturation) so that short noisy sounds come out louder."""
    x = x - np.mean(x)
    x = x / (np.max(np.abs(x)) + 1e-9)
    if drive > 0:
        x = lowpass(np.tanh(drive * x), BAND if rate == RATE else 4600, rate)
        x = x / (np.max(np.abs(x)) + 1e-9)
    x = x * peak
    n = len(x)
    fi = max(1, int(fade_in * rate))
    fo = max(1, int(fade_out * rate))
    x[:fi] *= np.linspace(0, 1, fi)
    x[n - fo:] *= np.linspace(1, 0, fo) ** 2
    return x


def midi(m):
    return 440.0 * 2 ** ((m - 69) / 12)


def noise(rng, n):
    return rng.uniform(-1, 1, n)


def metal(t, start, base, tau, rng, count=5):
    """Clank of struck sheet metal: inharmonic partials that die away."""
    out = np.zeros_like(t)
    ratios = [1.0, 2.32, 3.17, 4.53, 5.61, 6.9][:count]
    for i, r in enumerate(ratios):
        f = base * r * (1 + 0.01 * rng.uniform(-1, 1))
        if f < BAND:
            out += np.sin(2 * np.pi * f * (t - start)) * expdecay(t, tau / (1 + 0.4 * i), start) / (1 + i * 0.5)
    return out


def thump(t, start, f0, f1, tau):
    f = f1 + (f0 - f1) * np.exp(-np.maximum(t - start, 0) / 0.03)
    ph = 2 * np.pi * np.cumsum(np.where(t >= start, f, 0)) / RATE
    return np.sin(ph) * expdecay(t, tau, start)


def crunch(t, rng, start, tau, cutoff, high=200):
    n = noise(rng, len(t))
    n = lowpass(n, cutoff, high=high)
    return n / (np.max(np.abs(n)) + 1e-9) * expdecay(t, tau, start)


def car_crash():
    rng = np.random.default_rng(363)
    t = times(n_samples(0.27))
    x = 0.9 * thump(t, 0.0, 140, 55, 0.07)
    x += 1.0 * crunch(t, rng, 0.0, 0.045, 2400, 300)
    x += 0.6 * crunch(t, rng, 0.07, 0.05, 1800, 300)
    x += 0.55 * metal(t, 0.012, 610, 0.09, rng)
    x += 0.35 * metal(t, 0.08, 820, 0.07, rng)
    return finish(x, fade_out=0.03, drive=2.5)


def bus_crash():
    rng = np.random.default_rng(364)
    t = times(n_samples(0.44))
    # A short deep horn blast, then the heavy crunch and a rain of glass.
    horn = osc(155, t, harmonics=saw(14)) + 0.8 * osc(196, t, harmonics=saw(12))
    horn *= np.clip(np.minimum(t / 0.01, (0.13 - t) / 0.02), 0, 1)
    x = 0.45 * lowpass(horn, 1400)
    x += 1.1 * thump(t, 0.12, 110, 38, 0.12)
    x += 1.0 * crunch(t, rng, 0.12, 0.08, 1500, 120)
    x += 0.45 * metal(t, 0.13, 330, 0.14, rng)
    for i in range(9):
        s = 0.17 + 0.025 * i + 0.01 * rng.uniform()
        x += 0.16 * np.sin(2 * np.pi * rng.uniform(1800, 2600) * (t - s)) * expdecay(t, 0.02, s)
    return finish(x, fade_out=0.04, drive=2.0)


def caravan_crash():
    rng = np.random.default_rng(365)
    t = times(n_samples(0.37))
    x = 0.9 * thump(t, 0.0, 130, 50, 0.08)
    x += 1.0 * crunch(t, rng, 0.0, 0.05, 2200, 250)
    x += 0.5 * metal(t, 0.01, 540, 0.08, rng)
    # The caravan's contents rattle on: pots, pans and a cupboard door.
    for i in range(7):
        s = 0.09 + 0.036 * i
        amp = 0.7 * 0.8 ** i
        x += amp * crunch(t, rng, s, 0.012, 2400, 600)
        x += amp * 0.7 * metal(t, s, rng.uniform(900, 1400), 0.025, rng, count=3)
    return finish(x, fade_out=0.03, drive=2.5)


def moped_crash():
    rng = np.random.default_rng(366)
    t = times(n_samples(0.42))
    # Meep-meep of a tiny horn, a squealing skid, then a light clatter.
    beep = np.zeros_like(t)
    for s in (0.0, 0.075):
        gate = np.clip(np.minimum((t - s) / 0.004, (s + 0.055 - t) / 0.006), 0, 1)
        beep += gate
    x = 0.5 * osc(740, t, harmonics=pulse(3, 0.4)) * beep
    sk = (t >= 0.14) & (t < 0.29)
    f = 2100 - 900 * np.clip((t - 0.14) / 0.15, 0, 1)
    sq = osc(f, t, harmonics=[(1, 1.0), (2, 0.15)]) * (1 + 0.3 * np.sin(2 * np.pi * 37 * t))
    x += 0.35 * sq * sk * np.clip(np.minimum((t - 0.14) / 0.01, (0.29 - t) / 0.02), 0, 1)
    x += 0.6 * crunch(t, rng, 0.29, 0.03, 2500, 500)
    x += 0.35 * metal(t, 0.29, 1250, 0.05, rng)
    x += 0.25 * metal(t, 0.34, 1600, 0.035, rng)
    return finish(x, fade_out=0.03)


def note(t, freq, start, length, harmonics, attack=0.006, release=0.06, decay=None, vibrato=0.0):
    """One synthesised note placed on the time axis t."""
    local = t - start
    on = (local >= 0) & (local < length + release)
    f = freq * (1 + vibrato * np.sin(2 * np.pi * 5.5 * np.maximum(local, 0)) * np.clip(local / 0.3, 0, 1))
    tone = osc(np.where(on, f, 0.0), t, harmonics=harmonics)
    env = np.clip(local / attack, 0, 1)
    if decay is not None:
        env = env * np.exp(-np.maximum(local, 0) / decay)
    env = env * np.clip((length + release - local) / release, 0, 1)
    return tone * env * on


def game_over():
    t = times(n_samples(2.34))
    x = np.zeros_like(t)
    # The sad trombone: three falling steps and a long wobbling last note.
    steps = [(67, 0.0, 0.38), (66, 0.45, 0.38), (65, 0.90, 0.38), (64, 1.35, 0.85)]
    for m, s, d in steps:
        vib = 0.018 if d > 0.5 else 0.004
        x += note(t, midi(m - 12), s, d, saw(16), attack=0.03, release=0.08, vibrato=vib)
        x += 0.4 * note(t, midi(m - 24), s, d, tri(7), attack=0.02, release=0.08)
    x = lowpass(x, 1500)
    return finish(x, fade_out=0.12)


def arrival():
    t = times(n_samples(0.90))
    x = np.zeros_like(t)
    for i, m in enumerate([72, 76, 79, 84]):
        x += 0.7 * note(t, midi(m), 0.085 * i, 0.08, pulse(6, 0.25), release=0.03)
    for m in (84, 88, 91):
        x += 0.45 * note(t, midi(m - 12), 0.34, 0.42, pulse(5, 0.5), release=0.12, decay=0.25)
    x += 0.5 * note(t, midi(48), 0.34, 0.42, tri(7), release=0.12, decay=0.3)
    return finish(x, fade_out=0.06)


# The play music: a jig in 6/8, eight bars of six eighths, G major.
EIGHTH = 1395  # samples; 48 eighths are exactly 11.16 s at 6000 Hz
MELODY = [
    [(71, 2), (74, 1), (79, 2), (74, 1)],
    [(76, 2), (72, 1), (76, 2), (79, 1)],
    [(74, 2), (71, 1), (67, 2), (71, 1)],
    [(69, 2), (72, 1), (74, 3)],
    [(71, 2), (74, 1), (79, 2), (81, 1)],
    [(83, 2), (81, 1), (79, 2), (76, 1)],
    [(74, 2), (78, 1), (81, 2), (78, 1)],
    [(79, 3), (67, 2), (74, 1)],
]
CHORDS = [(43, [67, 71, 74]), (48, [64, 67, 72]), (43, [67, 71, 74]), (50, [66, 69, 74]),
          (43, [67, 71, 74]), (48, [64, 67, 72]), (50, [66, 69, 74]), (43, [67, 71, 74])]


def add_looped(buf, start, sound):
    """Adds sound at start, wrapping past the end onto the beginning, so that
    the loop seam is as smooth as any other point of the tune."""
    n = len(buf)
    idx = (start + np.arange(len(sound))) % n
    np.add.at(buf, idx, sound)


def voice(length_s, freq, harmonics, attack, release, decay=None, amp=1.0):
    n = n_samples(length_s + release)
    t = times(n)
    tone = osc(freq, t, harmonics=harmonics)
    env = np.clip(t / attack, 0, 1) * np.clip((length_s + release - t) / release, 0, 1)
    if decay is not None:
        env *= np.exp(-t / decay)
    return amp * tone * env


def music():
    rng = np.random.default_rng(370)
    total = 48 * EIGHTH
    buf = np.zeros(total)
    e = EIGHTH / RATE
    for bar, (notes, (root, triad)) in enumerate(zip(MELODY, CHORDS)):
        pos = bar * 6
        for m, length in notes:
            s = voice(length * e * 0.92, midi(m), pulse(7, 0.3), 0.008, 0.05, decay=0.5, amp=0.42)
            add_looped(buf, pos * EIGHTH, s)
            pos += length
        base = bar * 6 * EIGHTH
        for beat in (0, 3):
            f = midi(root if beat == 0 else root + 7)
            add_looped(buf, base + beat * EIGHTH, voice(2 * e * 0.9, f, tri(9), 0.01, 0.05, decay=0.35, amp=0.5))
            kick = voice(0.09, 70, None, 0.002, 0.03, decay=0.04, amp=0.35)
            add_looped(buf, base + beat * EIGHTH, kick)
            for off in (1, 2):
                chord = sum(voice(e * 0.5, midi(m - 12), pulse(4, 0.5), 0.005, 0.04, decay=0.12, amp=0.09)
                            for m in triad)
                add_looped(buf, base + (beat + off) * EIGHTH, chord)
        for k in range(6):
            n = lowpass(noise(rng, 300), 2600, high=1200)
            hat = n * np.exp(-np.arange(300) / 60.0) * (0.10 if k % 3 else 0.16)
            add_looped(buf, base + k * EIGHTH, hat)
    buf -= np.mean(buf)
    return buf / np.max(np.abs(buf)) * 0.8


def alarm():
    rate = 11025
    t = times(n_samples(0.57, rate), rate)
    x = np.zeros_like(t)
    # An alarm clock: the hammer strikes two bells in turn, 28 times a second.
    period = 1 / 28.0
    k = 0
    s = 0.0
    while s < 0.57:
        base = 1480 if k % 2 == 0 else 1170
        local = t - s
        env = np.where(local >= 0, np.exp(-np.maximum(local, 0) / 0.03), 0)
        for r, a in ((1.0, 1.0), (2.76, 0.35), (5.4, 0.12)):
            if base * r < 4500:
                x += a * np.sin(2 * np.pi * base * r * local) * env
        k += 1
        s += period
    x = lowpass(x, 4600, rate)
    return finish(x, rate, peak=0.75, fade_out=0.03)


def splash():
    rng = np.random.default_rng(372)
    t = times(n_samples(1.66))
    n = len(t)
    # The plunge: a burst of noise whose brightness falls away...
    burst = noise(rng, n)
    bright = lowpass(burst, 2600, high=150)
    dull = lowpass(burst, 600, high=80)
    mix = np.clip(t / 0.35, 0, 1)
    x = (bright * (1 - mix) + dull * mix) * (np.clip(t / 0.01, 0, 1) * np.exp(-t / 0.22))
    x = x / np.max(np.abs(x)) * 1.0
    x += 0.6 * thump(t, 0.0, 180, 60, 0.09)
    # ...then the water settles: drops and bubbles rising to the surface.
    for i in range(26):
        s = 0.15 + 1.3 * (i / 26.0) ** 1.3 + 0.03 * rng.uniform()
        f0 = rng.uniform(380, 900)
        d = rng.uniform(0.025, 0.05)
        local = t - s
        on = (local >= 0) & (local < d)
        f = f0 * (1 + 1.3 * np.clip(local / d, 0, 1))
        ph = 2 * np.pi * np.cumsum(np.where(on, f, 0)) / RATE
        env = np.sin(np.pi * np.clip(local / d, 0, 1)) * on
        x += 0.35 * (1 - 0.6 * i / 26) * np.sin(ph) * env
    lap = lowpass(noise(rng, n), 400, high=60)
    x += 0.25 * lap / np.max(np.abs(lap)) * np.exp(-t / 0.6)
    return finish(x, fade_out=0.2, drive=1.5)


def bark_part(t, start, length, f_start, f_peak, f_end, formants, amp, rough=0.0):
    """One bark: a voiced burst shaped by the dog's mouth (formants)."""
    local = t - start
    on = (local >= 0) & (local < length)
    u = np.clip(local / length, 0, 1)
    f0 = np.where(u < 0.25, f_start + (f_peak - f_start) * u / 0.25,
                  f_peak + (f_end - f_peak) * (u - 0.25) / 0.75)
    ph = 2 * np.pi * np.cumsum(np.where(on, f0, 0)) / RATE
    out = np.zeros_like(t)
    for k in range(1, 24):
        fk = k * f0
        g = sum(a / (1 + ((fk - fc) / bw) ** 2) for fc, bw, a in formants)
        out += np.where(fk < BAND, g, 0) * np.sin(k * ph) / np.sqrt(k)
    env = np.clip(local / 0.008, 0, 1) * np.exp(-np.maximum(local, 0) / (length * 0.45)) * on
    if rough:
        env *= 1 + rough * np.sin(2 * np.pi * 31 * local)
    return amp * out * env


def bark():
    rng = np.random.default_rng(373)
    t = times(n_samples(0.86))
    mouth = [(700, 200, 1.0), (1500, 300, 0.55), (2400, 300, 0.2)]
    x = bark_part(t, 0.0, 0.15, 430, 560, 330, mouth, 1.0)
    x += 0.5 * crunch(t, rng, 0.0, 0.02, 2200, 600)
    x += bark_part(t, 0.24, 0.16, 450, 600, 340, mouth, 1.0)
    x += 0.5 * crunch(t, rng, 0.24, 0.02, 2200, 600)
    growl = [(500, 200, 1.0), (1100, 250, 0.4)]
    x += bark_part(t, 0.47, 0.34, 120, 135, 105, growl, 0.9, rough=0.7)
    x += 0.2 * crunch(t, rng, 0.47, 0.2, 1200, 200) * (t < 0.81)
    return finish(x, fade_out=0.04, drive=1.8)


def all_waves():
    """wave resource id -> bytes."""
    waves = {
        363: (car_crash(), RATE),
        364: (bus_crash(), RATE),
        365: (caravan_crash(), RATE),
        366: (moped_crash(), RATE),
        368: (game_over(), RATE),
        369: (arrival(), RATE),
        370: (music(), RATE),
        371: (alarm(), 11025),
        372: (splash(), RATE),
        373: (bark(), RATE),
    }
    return {k: wav_bytes(s, r) for k, (s, r) in waves.items()}
