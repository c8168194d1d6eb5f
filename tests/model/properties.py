"""Properties of the program's answers over the same scenarios."""


def run_all(sc, only=None):
    pass
