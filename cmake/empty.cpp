// Gives a target something to compile when it has no source of its own.
