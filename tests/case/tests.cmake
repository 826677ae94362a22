# The case desk.
