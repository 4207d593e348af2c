#!/usr/bin/env bash
# Renders every picture the game ships (resources/images/*.png) from the
# hand-drawn vector sources in resources/images/src. Rerun it after editing a
# source; the output depends only on the sources, the fonts in resources/fonts
# and the renderer, never on the fonts installed on this machine.
#   tools/render-images.sh
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
sources="$root/resources/images/src"
images="$root/resources/images"
fonts="$root/resources/fonts"

if ! command -v rsvg-convert >/dev/null; then
  echo "rsvg-convert is missing: install the Debian package librsvg2-bin" \
       "(apt-get install librsvg2-bin)" >&2
  exit 1
fi

# Every colour a source uses must come from the shared palette, so the
# pictures stay one family.
palette_colours() { grep -o '^#[0-9A-Fa-f]\{6\}' "$sources/palette.txt" | tr a-f A-F | sort -u; }
source_colours() { grep -oh '#[0-9A-Fa-f]\{6\}' "$sources"/*.svg | tr a-f A-F | sort -u; }
strays="$(comm -13 <(palette_colours) <(source_colours))"
if [ -n "$strays" ]; then
  echo "colours not in $sources/palette.txt:" $strays >&2
  exit 1
fi

# A private font configuration that knows only the game's own fonts, so the
# pictures do not depend on the machine's.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$fonts</dir>
  <cachedir>$work/cache</cachedir>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>false</bool></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
    <edit name="embolden" mode="assign"><bool>false</bool></edit>
  </match>
</fontconfig>
CONF
export FONTCONFIG_FILE="$work/fonts.conf"

# render SOURCE OUTPUT WIDTH HEIGHT
render() {
  rsvg-convert --width "$3" --height "$4" --output "$images/$2" "$sources/$1"
  echo "  $2 ($3 x $4)"
}

# A picture drawn at 280 x 60 points over a pack button: phone sizes at 1x, 2x
# and 3x, tablet sizes (twice the points) at 1x and 2x.
render_button() {
  local source="$1" name="$2"
  render "$source" "$name.png" 280 60
  render "$source" "$name@2x.png" 560 120
  render "$source" "$name@3x.png" 840 180
  render "$source" "$name~ipad.png" 560 120
  render "$source" "$name~ipad@2x.png" 1120 240
}

echo "Rendering into $images"
render_button pack1-small-wonders.svg 1buttonPackImage
render_button pack2-tall-tales.svg 2buttonPackImage
render_button pack3-clues-and-capers.svg 3buttonPackImage
render_button pack4-far-horizons.svg 4buttonPackImage
render_button pack5-wild-places.svg 5buttonPackImage
render_button overlay-complete.svg completeLevelthumb
render_button overlay-locked.svg lockedOverlaythumb

render coin.svg coin.png 24 24
render coin.svg coin@2x.png 48 48
render coin.svg coin@3x.png 72 72

render quorrin.svg Icon.png 512 512
render quorrin.svg quorrin-256.png 256 256
cp "$sources/quorrin.svg" "$images/quorrin.svg"
echo "  quorrin.svg (copy of the source)"
