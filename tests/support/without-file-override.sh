#!/bin/sh
# Runs a command as an account that file permissions stop: root gives up its
# override of them (which a normal account never had); anyone else runs it as
# it is.
if [ "$(id -u)" -eq 0 ]; then
  exec setpriv --bounding-set=-dac_override,-dac_read_search -- "$@"
fi
exec "$@"
