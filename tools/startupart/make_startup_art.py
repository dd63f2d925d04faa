#!/usr/bin/env python3
"""Writes the SVG pictures of the start-up screens (logo, language selection, tutorial pages, credits).

The penguins are drawn from one shape, the same one as the home's title picture, so every screen shares
the colony's look. Run it from the repository root after changing a picture here."""
import os

PLUM = "#2e2a3d"
ROOT = "assets/Sprites"


def penguin(x, y, s=1.0, eyes="open", wave=False, blush=True):
    """A penguin standing with its feet at (x, y), about 200*s high."""
    e = {
        "open": f'<circle cx="-24" cy="-139" r="10" fill="#1a2233"/><circle cx="24" cy="-139" r="10" fill="#1a2233"/>'
                f'<circle cx="-21" cy="-143" r="3.5" fill="#fff"/><circle cx="27" cy="-143" r="3.5" fill="#fff"/>',
        "happy": f'<g fill="none" stroke="#1a2233" stroke-width="7" stroke-linecap="round">'
                 f'<path d="M-34 -136 Q-24 -150 -14 -136"/><path d="M14 -136 Q24 -150 34 -136"/></g>',
    }[eyes]
    flip_l = ('<ellipse cx="-92" cy="-136" rx="16" ry="40" fill="#2d3e5c" stroke="#2e2a3d" stroke-width="5" '
              'transform="rotate(-40 -92 -136)"/>') if wave else \
             ('<ellipse cx="-74" cy="-91" rx="16" ry="40" fill="#2d3e5c" stroke="#2e2a3d" stroke-width="5" '
              'transform="rotate(18 -74 -91)"/>')
    flip_r = ('<ellipse cx="74" cy="-91" rx="16" ry="40" fill="#2d3e5c" stroke="#2e2a3d" stroke-width="5" '
              'transform="rotate(-18 74 -91)"/>')
    cheeks = ('<ellipse cx="-38" cy="-115" rx="11" ry="7" fill="#ff9fb0" opacity="0.75"/>'
              '<ellipse cx="38" cy="-115" rx="11" ry="7" fill="#ff9fb0" opacity="0.75"/>') if blush else ""
    return (f'<g transform="translate({x} {y}) scale({s})">'
            '<ellipse cx="0" cy="-6" rx="60" ry="9" fill="#2e4a78" opacity="0.18"/>'
            f'{flip_l}{flip_r}'
            '<ellipse cx="0" cy="-99" rx="78" ry="92" fill="#2d3e5c" stroke="#2e2a3d" stroke-width="6"/>'
            '<ellipse cx="0" cy="-81" rx="56" ry="70" fill="#fbfbf7"/>'
            '<path d="M-14 -121 Q0 -131 14 -121 Q0 -103 -14 -121 Z" fill="#f4a21f"/>'
            f'{cheeks}{e}'
            '<ellipse cx="-26" cy="-9" rx="20" ry="9" fill="#f4a21f" stroke="#2e2a3d" stroke-width="4"/>'
            '<ellipse cx="26" cy="-9" rx="20" ry="9" fill="#f4a21f" stroke="#2e2a3d" stroke-width="4"/>'
            '</g>')


def sparkle(x, y, s=1.0):
    return (f'<path transform="translate({x} {y}) scale({s})" d="M0 -20 Q4 -4 20 0 Q4 4 0 20 Q-4 4 -20 0 Q-4 -4 0 -20 Z" '
            f'fill="#fffbe6" stroke="{PLUM}" stroke-width="4" stroke-linejoin="round"/>')


def coin(x, y, r, face, rim, mark="★"):
    return (f'<g transform="translate({x} {y})"><circle r="{r}" fill="{rim}" stroke="{PLUM}" stroke-width="5"/>'
            f'<circle r="{r * 0.72}" fill="{face}"/>'
            f'<ellipse cx="{-r * 0.3}" cy="{-r * 0.38}" rx="{r * 0.22}" ry="{r * 0.12}" fill="#fff" opacity="0.8" '
            f'transform="rotate(-35 {-r * 0.3} {-r * 0.38})"/></g>')


def svg(w, h, comment, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <!-- {comment} -->\n' + (f"  <defs>{defs}</defs>\n" if defs else "") + f"  {body}\n</svg>\n")


def write(path, text):
    full = os.path.join(ROOT, path)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


SNOW_DEFS = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="#74b4ec"/><stop offset="0.55" stop-color="#bfe0f8"/>'
             '<stop offset="1" stop-color="#eaf5fe"/></linearGradient>'
             '<linearGradient id="snow" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#dfeaf8"/></linearGradient>')


def studio_logo():
    body = (
        '<circle cx="300" cy="262" r="210" fill="#eaf4fd" stroke="#cfe3f6" stroke-width="10"/>'
        # the sea around the floe
        '<ellipse cx="300" cy="350" rx="190" ry="52" fill="#8fc7ef" stroke="#2e2a3d" stroke-width="6"/>'
        '<path d="M140 352 Q170 340 200 352 M380 360 Q410 348 440 360" fill="none" stroke="#ffffff" '
        'stroke-width="6" stroke-linecap="round" opacity="0.9"/>'
        # the floe
        '<path d="M180 336 Q190 300 240 296 L372 292 Q420 296 426 334 Q400 354 300 356 Q200 356 180 336 Z" '
        'fill="url(#snow)" stroke="#2e2a3d" stroke-width="6" stroke-linejoin="round"/>'
        '<path d="M204 330 Q300 342 404 328" fill="none" stroke="#c6dcf2" stroke-width="6" stroke-linecap="round"/>'
        + penguin(300, 322, 0.92, eyes="happy", wave=True) + sparkle(430, 120, 0.9) + sparkle(170, 150, 0.6) +
        '<text x="300" y="470" font-family="Noto Sans CJK JP" font-weight="bold" font-size="64" text-anchor="middle" '
        'fill="#2e2a3d">Little Floe</text>'
        '<text x="300" y="528" font-family="Noto Sans CJK JP" font-weight="bold" font-size="34" letter-spacing="14" '
        'text-anchor="middle" fill="#5a8fd6">STUDIO</text>')
    write("Logo/StudioLogo.svg", svg(600, 560, "The studio's logo: a penguin waving from a little ice floe", body, SNOW_DEFS))


def title_logo():
    defs = ('<linearGradient id="word" x1="0" y1="0" x2="0" y2="1"><stop offset="0.35" stop-color="#ffffff"/>'
            '<stop offset="1" stop-color="#fff0c2"/></linearGradient>')
    word = ('W<tspan dy="-8">a</tspan><tspan dy="12">d</tspan><tspan dy="-10">d</tspan><tspan dy="8">l</tspan>'
            '<tspan dy="-5">e</tspan>')
    body = (
        '<ellipse cx="320" cy="262" rx="280" ry="22" fill="#2e4a78" opacity="0.12"/>'
        f'<text x="262" y="222" font-family="Noto Sans CJK JP" font-weight="900" font-size="136" text-anchor="middle" '
        f'fill="#2e2a3d" stroke="#2e2a3d" stroke-width="22" stroke-linejoin="round">{word}</text>'
        f'<text x="262" y="210" font-family="Noto Sans CJK JP" font-weight="900" font-size="136" text-anchor="middle" '
        f'fill="url(#word)" stroke="#2e2a3d" stroke-width="18" stroke-linejoin="round" paint-order="stroke">{word}</text>'
        + penguin(568, 262, 0.56, eyes="open", wave=True) + sparkle(70, 60, 0.9) + sparkle(470, 40, 0.6))
    write("LanguageSelect/TitleLogo.svg", svg(640, 290, "The game's name, with a penguin waving beside it", body, defs))


def language_background():
    flakes = "".join(f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in [
        (80, 120, 6), (220, 260, 4), (460, 90, 5), (690, 210, 6), (610, 420, 4), (60, 520, 5), (300, 610, 4),
        (700, 700, 5), (130, 820, 4), (520, 860, 5), (380, 180, 3), (40, 330, 3), (560, 620, 3)])
    body = (
        '<rect width="750" height="1335" fill="url(#sky)"/>'
        f'<g fill="#ffffff" opacity="0.85">{flakes}</g>'
        '<path d="M0 1060 Q140 1000 290 1040 Q430 990 560 1030 Q660 1000 750 1020 V1335 H0 Z" fill="#f4f9ff"/>'
        '<path d="M0 1120 Q200 1080 380 1110 Q560 1075 750 1100 V1335 H0 Z" fill="url(#snow)"/>'
        + penguin(52, 1262, 0.42, eyes="happy") + penguin(700, 1268, 0.38, eyes="open", wave=True))
    write("LanguageSelect/Background.svg", svg(750, 1335, "The language selection's sky over a snowy shore", body, SNOW_DEFS))


def round_button(name, comment, icon, face="#5a8fd6", lip="#2f5f9e", shine="#8db5ea"):
    body = (f'<circle cx="60" cy="66" r="52" fill="{lip}" stroke="{PLUM}" stroke-width="5"/>'
            f'<circle cx="60" cy="58" r="52" fill="{face}" stroke="{PLUM}" stroke-width="5"/>'
            f'<ellipse cx="60" cy="26" rx="32" ry="11" fill="{shine}" opacity="0.9"/>{icon}')
    write(name, svg(120, 124, comment, body))


def tutorial_buttons():
    arrow = ('<path d="M{a} 38 L{b} 58 L{a} 78" fill="none" stroke="#ffffff" stroke-width="12" stroke-linecap="round" '
             'stroke-linejoin="round"/><path d="M{a} 38 L{b} 58 L{a} 78" fill="none" stroke="#2e2a3d" stroke-width="4" '
             'stroke-linecap="round" stroke-linejoin="round" opacity="0.35"/>')
    round_button("Tutorial/ArrowRight.svg", "Next page: a white arrow on the blue round button", arrow.format(a=50, b=74))
    round_button("Tutorial/ArrowLeft.svg", "Previous page: a white arrow on the blue round button", arrow.format(a=70, b=46))
    globe = ('<circle cx="60" cy="58" r="28" fill="#dcf1ff" stroke="#2e2a3d" stroke-width="5"/>'
             '<ellipse cx="60" cy="58" rx="12" ry="28" fill="none" stroke="#2e2a3d" stroke-width="4"/>'
             '<path d="M33 50 H87 M33 66 H87" fill="none" stroke="#2e2a3d" stroke-width="4"/>')
    round_button("Tutorial/BtnLanguage.svg", "Language: a globe on the blue round button", globe)


def page(name, comment, scene, sky="#dff0fd"):
    defs = ('<linearGradient id="pagesky" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{sky}"/><stop offset="1" stop-color="#f6fbff"/></linearGradient>'
            '<linearGradient id="snow" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#e3eefa"/></linearGradient>'
            '<clipPath id="frame"><rect x="8" y="8" width="544" height="364" rx="40"/></clipPath>')
    body = ('<g clip-path="url(#frame)"><rect width="560" height="380" fill="url(#pagesky)"/>'
            '<path d="M0 270 Q140 240 280 262 Q420 238 560 258 V380 H0 Z" fill="url(#snow)"/>'
            f'{scene}</g>'
            f'<rect x="8" y="8" width="544" height="364" rx="40" fill="none" stroke="{PLUM}" stroke-width="6"/>')
    write(name, svg(560, 380, comment, body, defs))


def fish(x, y, s=1.0, r=0):
    return (f'<g transform="translate({x} {y}) rotate({r}) scale({s})">'
            '<path d="M-50 0 C-38 -26 4 -30 24 -6 L44 -22 C41 -10 40 4 44 20 L24 6 C4 28 -38 24 -50 0 Z" '
            'fill="#7fc4f0" stroke="#2e2a3d" stroke-width="5" stroke-linejoin="round"/>'
            '<circle cx="-31" cy="-4" r="7" fill="#fff" stroke="#2e2a3d" stroke-width="3"/>'
            '<circle cx="-32" cy="-4" r="3.6" fill="#2e2a3d"/></g>')


def egg(x, y, s=1.0, crack=False):
    c = ('<path d="M-34 -40 L-18 -52 L-4 -38 L10 -54 L24 -40 L36 -50" fill="none" stroke="#2e2a3d" stroke-width="5" '
         'stroke-linejoin="round" stroke-linecap="round"/>') if crack else ""
    return (f'<g transform="translate({x} {y}) scale({s})">'
            '<ellipse cx="0" cy="-4" rx="50" ry="8" fill="#2e4a78" opacity="0.16"/>'
            '<path d="M0 -110 C34 -110 52 -60 52 -38 C52 -10 30 0 0 0 C-30 0 -52 -10 -52 -38 C-52 -60 -34 -110 0 -110 Z" '
            'fill="#fff8e8" stroke="#2e2a3d" stroke-width="6"/>'
            '<ellipse cx="-18" cy="-74" rx="10" ry="16" fill="#ffffff" transform="rotate(20 -18 -74)"/>'
            '<circle cx="14" cy="-40" r="9" fill="#ffd9a8"/><circle cx="-20" cy="-26" r="6" fill="#ffd9a8"/>'
            f'{c}</g>')


def dropping(x, y, s=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})">'
            '<path d="M-40 0 Q-44 -22 -22 -24 Q-28 -44 -6 -46 Q-4 -66 10 -70 Q12 -54 22 -46 Q40 -42 30 -24 Q46 -20 40 0 Z" '
            'fill="#b98a5e" stroke="#2e2a3d" stroke-width="5" stroke-linejoin="round"/>'
            '<circle cx="-12" cy="-18" r="4" fill="#2e2a3d"/><circle cx="12" cy="-18" r="4" fill="#2e2a3d"/></g>')


def bubble(x, y, r):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="#e8f6ff" stroke="#2e2a3d" stroke-width="4"/>'
            f'<circle cx="{x - r * 0.35}" cy="{y - r * 0.35}" r="{r * 0.22}" fill="#fff"/>')


def tutorial_pages():
    page("Tutorial/Page0.svg", "Welcome: a penguin hatching beside two friends",
         penguin(140, 316, 0.7, eyes="happy", wave=True) + egg(290, 318, 0.95, crack=True) +
         penguin(430, 316, 0.58, eyes="open") + sparkle(290, 120, 1.0) + sparkle(220, 180, 0.5) + sparkle(360, 170, 0.6))
    page("Tutorial/Page1.svg", "Meals: fish falling from the sky to a hungry penguin",
         fish(250, 90, 0.9, -20) + fish(360, 150, 0.75, 15) + fish(170, 200, 0.7, -8) +
         penguin(300, 330, 0.72, eyes="open") +
         '<path d="M246 196 Q300 176 356 196" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.8"/>')
    stall = ('<g transform="translate(430 300)">'
             '<rect x="-80" y="-110" width="160" height="110" rx="10" fill="#fffdf7" stroke="#2e2a3d" stroke-width="6"/>'
             '<rect x="-22" y="-62" width="44" height="62" rx="6" fill="#ffc94a" stroke="#2e2a3d" stroke-width="5"/>'
             '<path d="M-96 -110 L96 -110 L86 -150 L-86 -150 Z" fill="#ec7a8e" stroke="#2e2a3d" stroke-width="6" '
             'stroke-linejoin="round"/>'
             '<path d="M-48 -150 L-56 -110 M0 -150 V-110 M48 -150 L56 -110" stroke="#ffffff" stroke-width="14"/>'
             '<path d="M-96 -110 Q-72 -88 -48 -110 Q-24 -88 0 -110 Q24 -88 48 -110 Q72 -88 96 -110" fill="#ec7a8e" '
             'stroke="#2e2a3d" stroke-width="5" stroke-linejoin="round"/></g>')
    page("Tutorial/Page2.svg", "Coins: a happy penguin with the four coin colours, on the way to the shop",
         penguin(110, 322, 0.6, eyes="happy") + coin(215, 300, 26, "#8fc3f2", "#5a8fd6") +
         coin(265, 258, 26, "#ff9e98", "#e5605a") + coin(310, 300, 26, "#c6a3f0", "#8e65c9") +
         coin(250, 190, 26, "#ffe08f", "#e0a52a") + stall + sparkle(190, 120, 0.7) + sparkle(520, 70, 0.5))
    page("Tutorial/Page3.svg", "Washing: bubbles sweep a dropping off the snow",
         penguin(140, 320, 0.62, eyes="open") + dropping(320, 300, 1.0) + bubble(380, 210, 26) + bubble(430, 250, 18) +
         bubble(340, 170, 14) + bubble(460, 180, 22) + bubble(270, 220, 12) + sparkle(480, 100, 0.7))
    box = ('<g transform="translate(360 330)">'
           '<path d="M-100 -110 L100 -110 L112 0 L-112 0 Z" fill="#e6b070" stroke="#2e2a3d" stroke-width="6" stroke-linejoin="round"/>'
           '<path d="M-118 -150 L118 -150 L104 -110 L-104 -110 Z" fill="#f2c889" stroke="#2e2a3d" stroke-width="6" stroke-linejoin="round"/>'
           '<rect x="-22" y="-150" width="44" height="150" fill="#ec7a8e" stroke="#2e2a3d" stroke-width="5"/>'
           '</g>'
           # a chair, a carpet and a hat coming out of the box
           '<g transform="translate(300 120)"><rect x="-30" y="-10" width="60" height="16" rx="6" fill="#9ad0a0" stroke="#2e2a3d" stroke-width="5"/>'
           '<rect x="-30" y="-60" width="14" height="54" rx="5" fill="#9ad0a0" stroke="#2e2a3d" stroke-width="5"/>'
           '<path d="M-24 6 V40 M24 6 V40" stroke="#2e2a3d" stroke-width="6" stroke-linecap="round"/></g>'
           '<g transform="translate(440 100) rotate(12)"><ellipse cx="0" cy="0" rx="46" ry="12" fill="#5a8fd6" stroke="#2e2a3d" stroke-width="5"/>'
           '<path d="M-26 -2 Q-26 -44 0 -46 Q26 -44 26 -2 Z" fill="#5a8fd6" stroke="#2e2a3d" stroke-width="5"/>'
           '<rect x="-26" y="-16" width="52" height="10" fill="#ffc94a"/></g>'
           '<ellipse cx="370" cy="176" rx="54" ry="14" fill="#ffb8c4" stroke="#2e2a3d" stroke-width="5" transform="rotate(-14 370 176)"/>')
    page("Tutorial/Page4.svg", "The item box: furniture, a carpet and a hat from the box",
         penguin(120, 322, 0.6, eyes="happy", wave=True) + box + sparkle(230, 90, 0.6))
    tag = ('<g transform="translate(300 104)"><rect x="-80" y="-26" width="160" height="52" rx="26" fill="#fffdf7" '
           'stroke="#2e2a3d" stroke-width="5"/><text y="12" font-family="Noto Sans CJK JP" font-weight="bold" '
           'font-size="32" text-anchor="middle" fill="#2e2a3d">Pip</text></g>')
    lens = ('<g transform="translate(430 190)"><circle r="48" fill="#ffffff" fill-opacity="0.35" stroke="#2e2a3d" '
            'stroke-width="8"/><path d="M34 34 L70 70" stroke="#2e2a3d" stroke-width="16" stroke-linecap="round"/>'
            '<path d="M34 34 L70 70" stroke="#ffc94a" stroke-width="8" stroke-linecap="round"/></g>')
    clock = ('<g transform="translate(110 110)"><circle r="40" fill="#fffdf7" stroke="#2e2a3d" stroke-width="6"/>'
             '<path d="M0 -24 V0 L18 10" fill="none" stroke="#2e2a3d" stroke-width="6" stroke-linecap="round"/></g>')
    page("Tutorial/Page5.svg", "A closer look: a named penguin, a magnifier and the passing time",
         penguin(300, 330, 0.86, eyes="happy") + tag + lens + clock + sparkle(200, 60, 0.5))


def check_mark():
    body = ('<circle cx="40" cy="42" r="34" fill="#2f5f9e"/>'
            '<circle cx="40" cy="38" r="34" fill="#ffffff" stroke="#2e2a3d" stroke-width="5"/>'
            '<path d="M24 38 L36 50 L58 26" fill="none" stroke="#5a8fd6" stroke-width="9" stroke-linecap="round" '
            'stroke-linejoin="round"/>')
    write("LanguageSelect/Check.svg", svg(80, 80, "The mark on the language that is picked", body))


if __name__ == "__main__":
    check_mark()
    studio_logo()
    title_logo()
    language_background()
    tutorial_buttons()
    tutorial_pages()
