"""Colours shared by the cook's art and the kitchen's art.

All colours are (r, g, b) tuples. Keep them well away from the sprite keys
(222,16,123) and (223,23,122): the quantiser must never fold art into a key.
"""

OUTLINE = (45, 30, 25)

# the wall colour the backdrops are built around
WALL_BLUE = (28, 154, 225)

# cook
SKIN = (252, 208, 172)
SKIN_SHADE = (228, 166, 132)
CHEEK = (241, 137, 128)
HAIR = (150, 80, 40)
HAIR_SHADE = (112, 56, 28)
TOQUE = (252, 251, 246)
TOQUE_SHADE = (208, 212, 226)
DRESS = (204, 46, 52)
DRESS_SHADE = (156, 30, 42)
APRON = (250, 248, 240)
APRON_SHADE = (210, 214, 226)
MOUTH = (150, 36, 40)
TONGUE = (236, 110, 110)
TEETH = (255, 255, 255)
EYE_WHITE = (255, 255, 255)
EYE = (45, 30, 25)
EYE_SHINE = (255, 255, 255)

# props
LEMON = (252, 218, 46)
LEMON_SHADE = (226, 176, 20)
LEMON_SHINE = (255, 246, 170)
LEAF = (86, 168, 64)
LEAF_SHADE = (50, 122, 46)
STEM = (74, 130, 50)
BLADE = (214, 220, 228)
BLADE_SHADE = (150, 158, 174)
BLADE_SHINE = (250, 252, 255)
HANDLE = (126, 74, 40)
HANDLE_SHADE = (92, 52, 28)
RIVET = (226, 210, 150)


def hexc(rgb):
    """'#rrggbb' for SVG."""
    return "#%02x%02x%02x" % rgb


# Names used as CSS classes in the cook's SVG parts: class "skin" fills with
# SKIN, "s-skin" strokes with it; "o" and "ln" stroke with OUTLINE (see
# style_block in tools/art/cook.py).
CLASS_COLOURS = {
    "outline": OUTLINE,
    "skin": SKIN, "skin2": SKIN_SHADE, "cheek": CHEEK,
    "hair": HAIR, "hair2": HAIR_SHADE,
    "toque": TOQUE, "toque2": TOQUE_SHADE,
    "dress": DRESS, "dress2": DRESS_SHADE,
    "apron": APRON, "apron2": APRON_SHADE,
    "mouth": MOUTH, "tongue": TONGUE, "teeth": TEETH,
    "eyew": EYE_WHITE, "eye": EYE, "shine": EYE_SHINE,
    "lemon": LEMON, "lemon2": LEMON_SHADE, "lemon3": LEMON_SHINE,
    "leaf": LEAF, "leaf2": LEAF_SHADE, "stem": STEM,
    "blade": BLADE, "blade2": BLADE_SHADE, "blade3": BLADE_SHINE,
    "handle": HANDLE, "handle2": HANDLE_SHADE, "rivet": RIVET,
}
