# Finding, waiting for and photographing the program's windows on the
# virtual display of a window test, by their titles. Source it.

# The visible window with exactly the title $1; waits up to $2 seconds.
find_window() {
  local id
  for _ in $(seq $(($2 * 4))); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.25
  done
  return 1
}

# Waits up to $2 seconds for the window titled $1 to close.
wait_closed() {
  for _ in $(seq $(($2 * 4))); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.25
  done
  return 1
}

# Saves the screen area of the X window $1 as the PNG $2 (xdotool's own
# geometry counts the offset of a window without a window manager twice).
screenshot() {
  local geometry
  geometry=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                                       /Width:/ {w = $NF} /Height:/ {h = $NF} END {print w "x" h "+" x "+" y}')
  import -window root -crop "$geometry" +repage "$2"
}
