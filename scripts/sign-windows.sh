#!/usr/bin/env bash
# Signs a Windows executable in place with Authenticode (Debian's osslsigncode): the publisher's
# certificate and key as PEM files, a time-stamp server only when SIGN_TIMESTAMP names one. The
# signing time is SOURCE_DATE_EPOCH's, so that signing twice gives the same bytes (a time-stamp
# server's answer differs each time).
# Usage: sign-windows.sh CERT.pem KEY.pem FILE.exe
set -euo pipefail
cert=$1 key=$2 file=$3 timestamp=${SIGN_TIMESTAMP:-}
args=(sign -certs "$cert" -key "$key" -h sha256 -n "Corvane Oriel Calyx")
[ -z "${SOURCE_DATE_EPOCH:-}" ] || args+=(-st "$SOURCE_DATE_EPOCH")
[ -z "$timestamp" ] || args+=(-ts "$timestamp")
# osslsigncode writes only a file that does not exist yet.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
osslsigncode "${args[@]}" -in "$file" -out "$work/signed" >"$work/log" 2>&1 ||
  { cat "$work/log" >&2; echo "sign-windows: cannot sign $file" >&2; exit 1; }
cp "$work/signed" "$file"
