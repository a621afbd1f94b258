#!/usr/bin/env bash
# Starts the local promo-code server the game redeems its codes at
# (http://127.0.0.1:<port>/api/vesprin), after adding a few fresh demo codes and printing them.
#   tools/promo/serve.sh [port]      default 8765, the game's default promo server host
# The codes live in build/promo-server/codes.sqlite3 (KK_PROMO_DB to use another file); add
# your own with: tools/promo/promo.py --db <file> add CODE REWARD
set -eu
cd "$(dirname "$0")/../.."
port="${1:-8765}"
db="${KK_PROMO_DB:-build/promo-server/codes.sqlite3}"
python="$(command -v /usr/bin/python3 || command -v python3)"

"$python" tools/promo/promo.py --db "$db" demo
if [ "$port" != 8765 ]; then
  echo "Start the game with KK_PROMO_SERVER_HOST=127.0.0.1:$port to redeem them here."
fi
exec "$python" tools/promo/promo.py --db "$db" serve --port "$port"
