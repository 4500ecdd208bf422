"""Each dialog heard as a player without a screen reader hears it: the
program's voice is the speech service, whose log shows every text it was
given, in order. Each dialog is opened by its key, worked with Tab, the
arrows and Space, and closed; what it said at each step is compared whole."""

from desktopsession import run_scenario
from orcasession import OrcaSession

# What each dialog says, in the menus' language, by steps: the key that
# opens the dialog or works it, and the texts said after it. MAIN stands
# for the main window's caption.
MAIN = object()
CZECH = {
    "language": 1000,
    "sounds": [("ctrl+d", ["Nastavení zvuků", "Povolit hlas zaškrtnuto"]),
               ("Tab", ["Zvuky Orveny zaškrtnuto"]),
               ("space", ["nezaškrtnuto"]),
               ("space", ["zaškrtnuto"]),
               ("Tab", ["Hlasitost zvuků 100"]),
               ("Left", ["99"]),
               ("Tab", ["Ok"]),
               ("Tab", ["Zrušit"]),
               ("shift+Tab", ["Ok"]),
               ("Return", [MAIN])],
    # Beside the speech service the espeak-ng voice is not selected: its
    # track bars stay disabled, and Tab goes from the list to the buttons.
    "voice": [("ctrl+h", ["Nastavení hlasu", "&Hlasy Czech"]),
              ("Tab", ["Zvolit hl&as"]),
              ("Escape", [MAIN])],
    "environment": [("ctrl+e", ["Nastavení prostředí", "jazyk Čeština"]),
                    ("Down", ["Language English"]),
                    ("Tab", ["OK"]),
                    ("Tab", ["Cancel"]),
                    ("Escape", [MAIN])],
    "about box": ["O programu", "Překladač Orvena Basicu", "verze 1.8", "Ok"],
    "notice": [("ctrl+e", ["Nastavení prostředí", "jazyk Čeština"]),
               ("Down", ["Language English"]),
               ("Return", ["Your changes will be applied after you restart the program.", "OK"]),
               ("Return", [MAIN])],
    "help menu": ("alt+p", "Left", "a"),
}
ENGLISH = {
    "language": 2000,
    "sounds": [("ctrl+d", ["Sounds settings", "Use the voice checked"]),
               ("Tab", ["Orvena sounds checked"]),
               ("space", ["not checked"]),
               ("space", ["checked"]),
               ("Tab", ["Sound volume 100"]),
               ("Left", ["99"]),
               ("Tab", ["OK"]),
               ("Tab", ["Cancel"]),
               ("shift+Tab", ["OK"]),
               ("Return", [MAIN])],
    "voice": [("ctrl+h", ["Voice settings", "&Voices Czech"]),
              ("Tab", ["&Choose voice"]),
              ("Escape", [MAIN])],
    "environment": [("ctrl+e", ["environment settings", "Language English"]),
                    ("Up", ["jazyk Čeština"]),
                    ("Tab", ["Ok"]),
                    ("Tab", ["Zrušit"]),
                    ("Escape", [MAIN])],
    "about box": ["About", "Orvena Basic Interpreter", "version 1.8", "OK"],
    "notice": [("ctrl+e", ["environment settings", "Language English"]),
               ("Up", ["jazyk Čeština"]),
               ("Return", ["Provedené změny se projeví až poté, co znovu spustíte program.", "OK"]),
               ("Return", [MAIN])],
    "help menu": ("alt+p", "Left", "a"),
}


class SpeechLogSession(OrcaSession):
    """The speech service's log without Orca: every text in it is the program's."""

    def before_program(self):
        super().before_program()
        self.orca_clients = set()

    orca_before_program = False


def step(session, key, count=0):
    """Presses a key once the program has gone quiet; returns what it said
    after it: count texts at least, and whatever followed them before a
    second of quiet. A text is queued only once the one before has been
    spoken, so a text said after the last one counted lands in the next
    step's (or the final check)."""
    session.quiet(0.8)
    mark = session.mark()
    session.keys(key, pause=0)
    session.wait_for(lambda: len(session.program_said(mark)) >= count, 30, f"{count} texts after {key}")
    session.quiet(1.0)
    return session.program_said(mark)


def work(session, steps, heard):
    main = session.window.name
    for key, expected in steps:
        said = step(session, key, len(expected))
        heard.append((key, said))
        want = [main if text is MAIN else text for text in expected]
        assert said == want, (key, said, want, heard)
        if expected and expected[-1] is MAIN:
            session.focus_main()


def in_language(texts):
    def scenario(session):
        with open(session.path("sedma.ini"), "wb") as ini:
            ini.write(f"[voice]\r\nvoiceallowed=1\r\nsapi5=1\r\n[environment]\r\nlanguage={texts['language']}\r\n"
                      .encode("cp1250"))
        session.start()
        session.quiet(1.5)
        heard = []
        # The sounds dialog's OK enables the voice dialog beside the speech
        # service, as start-up leaves it disabled.
        work(session, texts["sounds"], heard)
        work(session, texts["voice"], heard)
        work(session, texts["environment"], heard)
        # The about box from the Help menu (the menu itself is silent).
        keys = texts["help menu"]
        for key in keys[:-1]:
            step(session, key)
        work(session, [(keys[-1], texts["about box"]), ("Return", [MAIN])], heard)
        # OK after another language: the notice is a box that says itself.
        work(session, texts["notice"], heard)
        mark = session.mark()
        session.quiet(4.0)
        assert session.program_said(mark) == [], session.program_said(mark)
        print("what the dialogs said, step by step:")
        for key, said in heard:
            print(f"  {key}: {said}")
    scenario.__name__ = "czech" if texts is CZECH else "english"
    return scenario


if __name__ == "__main__":
    run_scenario(in_language(CZECH), in_language(ENGLISH), session_type=SpeechLogSession)
