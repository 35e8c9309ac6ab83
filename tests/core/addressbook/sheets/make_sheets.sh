#!/usr/bin/env bash
# Remakes the .xls sheets from their .fods sources with LibreOffice Calc.
# Run once by hand; the results are committed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
for name in default_group default_all header_only any_layout; do
  soffice --headless --norestore --convert-to 'xls:MS Excel 97' --outdir "$work" "$here/$name.fods"
  cp "$work/$name.xls" "$here/$name.xls"
done
