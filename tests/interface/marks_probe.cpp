// Nothing: compiled with the library's flags, it carries the marks that
// those flags give every object (check-marks.sh).
