# FreeType's options that tools/build-web-deps.sh switches off in
# include/freetype/config/ftoption.h for the web page's FreeType: features
# the game's two faces (assets/web/DejaVuSans*.ttf, TrueType outlines with
# hinting instructions and a format 4 character map) never ask for. Each
# line turns "#define NAME" into a comment; tests/web_fonts_test.cpp checks
# that the faces carry none of the tables these options read.
s,^#define (FT_CONFIG_OPTION_USE_LZW)$,/* #undef \1 */,
s,^#define (FT_CONFIG_OPTION_USE_ZLIB)$,/* #undef \1 */,
s,^#define (FT_CONFIG_OPTION_POSTSCRIPT_NAMES)$,/* #undef \1 */,
s,^#define (FT_CONFIG_OPTION_ADOBE_GLYPH_LIST)$,/* #undef \1 */,
s,^#define (FT_CONFIG_OPTION_MAC_FONTS)$,/* #undef \1 */,
s,^#define (FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK)$,/* #undef \1 */,
s,^#define (FT_CONFIG_OPTION_INCREMENTAL)$,/* #undef \1 */,
s,^#define (FT_CONFIG_OPTION_SVG)$,/* #undef \1 */,
s,^#define (TT_CONFIG_OPTION_EMBEDDED_BITMAPS)$,/* #undef \1 */,
s,^#define (TT_CONFIG_OPTION_COLOR_LAYERS)$,/* #undef \1 */,
s,^#define (TT_CONFIG_OPTION_POSTSCRIPT_NAMES)$,/* #undef \1 */,
s,^#define (TT_CONFIG_OPTION_SFNT_NAMES)$,/* #undef \1 */,
s,^#define (TT_CONFIG_CMAP_FORMAT_(0|2|6|8|10|12|13|14))$,/* #undef \1 */,
s,^#define (TT_CONFIG_OPTION_GX_VAR_SUPPORT)$,/* #undef \1 */,
s,^#define (TT_CONFIG_OPTION_BDF)$,/* #undef \1 */,
