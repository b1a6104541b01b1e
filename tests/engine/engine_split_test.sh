#!/usr/bin/env bash
# The game engine's dedicated server runs configs the way a player's game
# does: a config larger than its command buffer is refused whole ("Cbuf_Insert
# Text overflowed"), while the same config written as a chain of parts runs
# every line, part after part. Also: a destination whose name holds a blank
# runs with the quoted exec line the report gives.
set -u
convert=$1
# shellcheck source=../support/engine.sh
. "$(dirname "$0")/../support/engine.sh"

# A config well past the engine's own 131,072-byte buffer, in lines like the
# game's own: 780 settings of about 260 bytes (the engine holds some 2,000
# cvars in all, so the values are long rather than the settings many).
count=780
value() { printf '%0230d' "$1"; }
awk -v n=$count 'BEGIN { for (i = 1; i <= n; i++) printf "seta vx_pad%d \"%0230d\"\n", i, i }' \
  > "$work/big.cfg"
printf 'seta rate "15000"\nseta cg_drawcrosshair "7"\n' >> "$work/big.cfg"


for limit in 16384 131072; do
  dest="$game/conv$limit.cfg"
  "$convert" --exec-limit "$limit" "$work/big.cfg" "$dest" > "$work/report" 2>&1
  check '[ $? -eq 0 ]' "limit $limit: the conversion did not succeed: $(cat "$work/report")"
  parts=("$dest" "$game/conv${limit}"_[0-9]*.cfg)
  check '[ ${#parts[@]} -ge 2 ]' "limit $limit: not written as parts"
  for part in "${parts[@]}"; do
    size=$(stat -c %s "$part")
    check '[ "$size" -lt "$limit" ]' "limit $limit: $part is $size bytes"
  done
  check 'grep -q "conv${limit}_2.cfg" "$work/report"' "limit $limit: the report does not name the parts"
  run_engine "out$limit.cfg" "conv$limit.cfg"
  check '! grep -q "Cbuf_InsertText overflowed" "$work/out$limit.cfg.log"' \
    "limit $limit: the engine refused a part"
  # The last copied setting of each part, and the very last, took effect.
  for part in "${parts[@]}"; do
    last=$(grep -o '^seta vx_pad[0-9]*' "$part" | tail -1)
    [ -z "$last" ] && continue
    number=${last#seta vx_pad}
    check "has out$limit.cfg vx_pad$number $(value "$number")" \
      "limit $limit: vx_pad$number of $(basename "$part") did not take effect"
  done
  missing=0
  for i in $(seq 1 $count); do
    grep -q "^seta vx_pad$i \"" "$work/home/vtest/out$limit.cfg" || missing=$((missing + 1))
  done
  check '[ $missing -eq 0 ]' "limit $limit: $missing copied settings did not take effect"
  # The CPMA section, at the end of the last part, took effect too.
  check "has out$limit.cfg rate 25000" "limit $limit: the section's rate did not take effect"
  check "has out$limit.cfg cg_drawcrosshair 1" "limit $limit: the section's crosshair did not take effect"
  check "has out$limit.cfg ch_file conv${limit}_hud" "limit $limit: ch_file did not take effect"
done

# The same text as one file, as the player chose: done, and the engine refuses it whole.
"$convert" --exec-limit 0 "$work/big.cfg" "$game/whole.cfg" > /dev/null 2>&1
check '[ $? -eq 0 ]' "one file past the limit chosen on purpose did not exit 0"
run_engine outwhole.cfg whole.cfg
check 'grep -q "Cbuf_InsertText overflowed" "$work/outwhole.cfg.log"' \
  "the engine did not refuse the config written as one file"
check '! has outwhole.cfg vx_pad1 "$(value 1)"' "the engine ran part of an oversized file"

# A destination whose name holds a blank: the exec line the report gives runs it.
printf 'seta cg_drawcrosshair "7"\n' > "$work/small.cfg"
"$convert" "$work/small.cfg" "$game/my config.cfg" > "$work/report" 2>&1
check 'grep -qF "Now type \\exec \"my config\" in the console." "$work/report"' \
  "the report's exec line is not quoted: $(cat "$work/report")"
# The exec line as the report gives it, run from a config of its own: the
# engine's command line has no quotes.
grep -o 'exec "my config"' "$work/report" | head -1 > "$game/typed.cfg"
run_engine outq.cfg typed.cfg
check 'grep -q "execing my config.cfg" "$work/outq.cfg.log"' "the engine did not run \"my config.cfg\""
check 'has outq.cfg cg_drawcrosshair 1' "the quoted exec did not set the section's values"
finish
