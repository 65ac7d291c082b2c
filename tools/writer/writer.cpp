// Writer library: game files from plain data.
