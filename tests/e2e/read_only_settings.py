"""sedma with a settings file the player made read-only (to keep the settings
as they are) and a ram.dat that holds the player's memory: start-up says once
that the settings cannot be written and loads everything else, the device
sounds play, the braille keyboard types, and Exit leaves the memory as it was
but for what the game itself wrote there."""
import array
import os
import sys
import tempfile

from desktopsession import run_scenario
from no_sound_card import closing_message_boxes

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import memoryimage  # noqa: E402

# What OpenAL plays goes to a WAV file (32-bit float, real time), so that the
# device sounds can be told from silence. The voice is off in the settings:
# anything heard is a device sound.
PLAYED = os.path.join(tempfile.mkdtemp(prefix="sedma-played-"), "played.wav")
SETTINGS = "; kept as they are\r\n[voice]\r\nvoiceallowed=0\r\n[keyboard]\r\nbraillekeys=1\r\necho=0\r\n"


def wave_driver_config():
    folder = tempfile.mkdtemp(prefix="sedma-wave-")
    config = os.path.join(folder, "alsoft.conf")
    with open(config, "w") as out:
        out.write(f"[general]\ndrivers=wave\n[wave]\nfile={PLAYED}\n")
    return config


def loud_samples():
    """How many samples of what was played so far are not silence."""
    raw = open(PLAYED, "rb").read() if os.path.exists(PLAYED) else b""
    # The header is filled in when the device closes; until then it is zeros,
    # as silent as they are. Its length is 44 or 68 bytes: from 80 on, the
    # samples are whole in either case.
    body = raw[80:]
    samples = array.array("f")
    samples.frombytes(body[: len(body) - len(body) % 4])
    return sum(1 for sample in samples if abs(sample) > 0.01)


def read_only_settings_keep_the_memory(session):
    settings = session.path("sedma.ini")
    with open(settings, "wb") as out:
        out.write(SETTINGS.encode("cp1250"))
    os.chmod(settings, 0o444)
    with open(session.path("ram.dat"), "wb") as out:
        out.write(memoryimage.SEEDED)

    closing_message_boxes(session)
    session.start()
    assert session.messages == [f"Nelze zapsat do souboru {settings}: přístup odepřen"], session.messages
    # The settings were read: the braille keyboard is on from the start.
    session.wait_for(lambda: session.status_text() == "Zvuky - Braillská", 10, "the status bar")

    before_game = loud_samples()
    # Dot 1 is "a": the rules are known.
    session.start_game(lambda: session.chord("f"))
    # The key polls' clicks and the deal's sounds were played.
    session.wait_for(lambda: loud_samples() > before_game, 10, "the device sounds")
    session.keys("Escape")
    session.wait_for_screen("hotovo", 60)
    # Said once: the game's own writes of settings say nothing more.
    assert len(session.messages) == 1, session.messages

    session.exit_by_menu()
    with open(session.path("ram.dat"), "rb") as image:
        wrong = memoryimage.differences(image.read(), memoryimage.GAME_ENDED)
    assert not wrong, f"ram.dat: {wrong}"
    assert open(settings, "rb").read() == SETTINGS.encode("cp1250")
    assert oct(os.stat(settings).st_mode & 0o777) == oct(0o444)


if __name__ == "__main__":
    run_scenario(read_only_settings_keep_the_memory,
                 program_env={"ALSOFT_DRIVERS": "wave", "ALSOFT_CONF": wave_driver_config()})
