#!/bin/sh
# Draws icon 128 (a unit sheet with a tank on it) at 32x32 and 16x16 in at most 16 colours and
# packs both into the Windows icon file. Output is byte-for-byte the same on every run: no
# antialiasing, no time stamps in the PNG files.
set -eu

out="$(cd "$(dirname "$0")/.." && pwd)/src/core/resources"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

outline='#303030'
paper='#f0e8c8'
header='#203c78'
mark='#c02020'
line='#a09880'
hull='#5a6a2c'
track='#2c3418'
wheel='#b0b0a0'
white='#ffffff'

png_options='-strip -define png:exclude-chunk=date,time +set date:create +set date:modify'

# 32x32: sheet with a title bar, two lines of text and a tank below them.
convert -size 32x32 xc:none +antialias \
  -fill "$paper" -stroke "$outline" -draw 'rectangle 3,1 28,30' -stroke none \
  -fill "$header" -draw 'rectangle 4,2 27,6' \
  -fill "$white" -draw 'rectangle 6,4 14,4' \
  -fill "$mark" -draw 'rectangle 23,3 25,5' \
  -fill "$line" -draw 'rectangle 6,9 20,9' -draw 'rectangle 6,12 16,12' \
  -fill "$hull" -draw 'rectangle 11,16 19,19' -draw 'rectangle 19,17 27,17' \
  -draw 'polygon 6,20 25,20 23,23 8,23' \
  -fill "$track" -draw 'roundrectangle 6,23 25,27 2,2' \
  -fill "$wheel" -draw 'point 9,25' -draw 'point 13,25' -draw 'point 17,25' -draw 'point 21,25' \
  -colors 16 $png_options "PNG8:$tmp/32.png"

# 16x16: the same picture reduced to what still reads at that size.
convert -size 16x16 xc:none +antialias \
  -fill "$paper" -stroke "$outline" -draw 'rectangle 1,0 14,15' -stroke none \
  -fill "$header" -draw 'rectangle 2,1 13,3' \
  -fill "$mark" -draw 'point 12,2' \
  -fill "$line" -draw 'rectangle 3,5 9,5' \
  -fill "$hull" -draw 'rectangle 5,7 8,9' -draw 'rectangle 9,8 13,8' \
  -draw 'rectangle 3,10 12,10' \
  -fill "$track" -draw 'rectangle 3,11 12,13' \
  -fill "$wheel" -draw 'point 5,12' -draw 'point 8,12' -draw 'point 11,12' \
  -colors 16 $png_options "PNG8:$tmp/16.png"

cp "$tmp/32.png" "$out/icon128_32.png"
cp "$tmp/16.png" "$out/icon128_16.png"
# Palette images become 4-bit icon entries with a transparency mask.
convert "$tmp/32.png" "$tmp/16.png" -type PaletteAlpha "$out/icon128.ico"
