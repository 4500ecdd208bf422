"""A second, independent implementation of sedma-console's script mode.

It is written from the game's rules alone and is used to cross-check the
console: for a key script, a seed, a time of day and a data file it produces
the events, the screen and the exit status that
``sedma-console --script KEYS --seed N --time HH:MM:SS --screen`` gives.
Only the Python standard library is used.
"""

import re

SCREEN_ROWS = 24
SCREEN_COLUMNS = 80

EXIT_ESC = 0
EXIT_ERROR = 1
EXIT_NO_DATA = 2
EXIT_SCRIPT_USED_UP = 3

# Device key codes of the named keys of a key script.
NAMED_KEYS = {
    "Space": 32, "Enter": 13, "Esc": 27, "Backspace": 8, "F6": 8, "F7": 7,
    "F8": 13, "Up": 129, "Down": 130, "Left": 132, "Right": 136,
    "Shift+Backspace": 25, "Shift+F6": 25, "Shift+Up": 145,
    "Shift+Down": 146, "Shift+Left": 148, "Shift+Right": 152,
    "Ctrl+Left": 133, "Ctrl+Right": 137,
}

RULES = [
    "vyhodíš jednu zo štyroch kariet. protihráč ju muože prebiť takou istou kartou alebo sedmou. ak ju prebije a chceš pokračovať v boji, vyhodíš takú istú kartu alebo sedmu. ak protihráč kartu ňeprebije, berieš karty do svojho štychu.",
    "v štychu sa počítajú iba ďesiatky a esá. kto ich má na konci hry viac, vyhráva. ak jeden z hráčou získa 60 a viac bodou, v nasledujúcej hre mu stačí k výhre 30 bodou.",
    "za úplnú prehru sa považuje hra, v ktorej jeden z hráčou ňezíska do svojho štychu ani jednu kartu. to sa nazýva gól alebo holá hra.",
    "celkové výťazstvo v hre sa počíta na počet gólou alebo holých hier. Jednotlivé hry sa teda do skóre zarátavajú iba v prípaďe, ak hráč alebo orvena získa do svojho štychu všetkých 32 kariet.",
    "kartu do hry vyhodíš tak, že si lavým alebo pravým kurzorom zvolíš kartu a jej vyhoďeňie potvrdíš klávesom ef8; ak si na ťahu a v boji ňechceš ďalej pokračovať, alebo si začínal a ňemáš na pokračovaňie vhodnú kartu, stlač kláves ef6;",
    "po každom boji orvena automaticky priradí zo stola ňepoužité karty tak, aby ich mali hráči 4; hra končí po vyčerpaní kariet.",
    "pre pohodlnú hru je program vybavený mnohými nápovedami. ich zoznam buďe prečítaný po napísaní otáznika. nastaviť si ťiež muožeš spuosob komentovaňia hry.",
]

HELP_LINES = [
    "ef8; vyhoďeňie karty.",
    "ef7; aktuálny čas.",
    "ef6; prerušeňie boja.",
    "ef6 s preraďovačom; nastaveňie spuosobu komentovaňia hry.",
    "lavý kurzor; posun o kartu vlavo.",
    "pravý kurzor; posun o kartu vpravo.",
    "preraďovač a lavý kurzor; posun na prvú kartu.",
    "preraďovač a pravý kurzor; posun na poslednú kartu.",
    "horný alebo dolný kurzor; prehliadaňie vyhoďených kariet na stole.",
    "bé; počet bodou v aktuálnej hre.",
    "gé; počet gólou vo všetkých hrách.",
    "há; počet hier.",
    "ká; aktuálne nastaveňie spuosobu komentovaňia hry.",
    "em; počet kariet v štychu hráča.",
    "té; počet kariet v štychu orveny.",
    "pé; počet potrebných bodou v aktuálnej hre.",
    "en; počet ňevyhoďených kariet na stole.",
    "vé; vyhoďené sedmičky, ďesiatky a esá.",
    "otáznik; prehlad kódou.",
    "medzerník; čo mám robiť? aktuálna nápoveda v hre.",
    "príkaz ahoj; ukončeňie programu.",
]

READY_WORD = "hotovo"

SEVEN, TEN, ACE = 1, 4, 8


class ScriptSyntaxError(Exception):
    pass


def parse_key_script(text):
    """Entries of a key script: ("key", code) or ("idle", polls)."""
    entries = []
    for number, line in enumerate(text.split("\n"), 1):
        if line.endswith("\r"):
            line = line[:-1]
        if not line:
            continue
        if len(line) == 1:
            try:
                entries.append(("key", line.encode("cp1250")[0]))
            except UnicodeEncodeError:
                raise ScriptSyntaxError("line %d: not in code page 1250" % number)
        elif re.fullmatch(r"#[0-9]+", line) and int(line[1:]) <= 255:
            entries.append(("key", int(line[1:])))
        elif re.fullmatch(r"idle [0-9]+", line):
            polls = int(line[5:])
            if polls:
                entries.append(("idle", polls))
        elif line in NAMED_KEYS:
            entries.append(("key", NAMED_KEYS[line]))
        else:
            raise ScriptSyntaxError("line %d: unknown key %r" % (number, line))
    return entries


class _RunEnds(Exception):
    def __init__(self, status):
        super().__init__(status)
        self.status = status


class Device:
    """The emulated screen, key buffer, data file and other statements."""

    def __init__(self, entries, seed, time_text, data_bytes):
        self.events = []
        self.lines = [""] * SCREEN_ROWS
        self.column = 0
        self.row = 0
        self.entries = list(entries)
        self.next_entry = 0
        self.idle_left = 0
        self.fixed_seed = seed
        self.seed = 0
        self.lastrandom = 0.0
        hours, minutes, seconds = time_text.split(":")
        self.time_text = "%s %s %s " % (hours, minutes, seconds)
        self.data = data_bytes
        self.data_position = 0
        self.phase = None  # what the program polls for: "question", "shuffle" or "turn"

    # --- screen and printing -------------------------------------------
    def _put(self, text, column):
        line = self.lines[self.row].ljust(SCREEN_COLUMNS)
        self.lines[self.row] = line[:column] + text + line[column + len(text):]

    def _advance(self):
        self.row += 1
        self.column = 0
        if self.row > SCREEN_ROWS - 1:
            del self.lines[0]
            self.lines.append("")
            self.row = SCREEN_ROWS - 1

    def _write(self, text, mode):
        if len(text) + self.column > SCREEN_COLUMNS:
            while True:
                piece_length = SCREEN_COLUMNS - self.column
                piece, text = text[:piece_length], text[piece_length:]
                self._put(piece, self.column)
                self._advance()
                if len(text) <= SCREEN_COLUMNS:
                    break
        self._put(text, self.column)
        self.column += len(text)
        if mode == 0:
            self._advance()
        elif mode == 2:
            if self.column >= 73:
                self._advance()
            else:
                remainder = self.column % 8
                if remainder == 1:
                    self.column += 1
                elif remainder:
                    self.column += 8 - remainder

    def printstring(self, text, mode):
        self.events.append("print\t%d\t%s" % (mode, text))
        self._write(text, mode)

    def printnumber(self, value, mode):
        text = format_number(value)
        self.events.append("print\t%d\t%s" % (mode, text))
        self._write(text, mode)

    # --- statements ------------------------------------------------------
    def inkey(self):
        if self.idle_left:
            self.idle_left -= 1
            return None
        if self.next_entry >= len(self.entries):
            raise _RunEnds(EXIT_SCRIPT_USED_UP)
        kind, value = self.entries[self.next_entry]
        self.next_entry += 1
        if kind == "idle":
            self.idle_left = value - 1
            return None
        return value

    def randomize(self):
        self.seed = self.fixed_seed & 0xFFFFFFFF

    def _draw(self):
        self.seed = (self.seed * 134775813 + 1) & 0xFFFFFFFF
        return self.seed / 4294967296.0

    def rnd(self):
        value = self._draw()
        self.lastrandom = self._draw()
        return value

    def poke(self, address, value):
        self.events.append("poke\t%d\t%d" % (address, value & 0xFF))

    def beep(self):
        self.events.append("beep")

    def click(self, number):
        if number != 9:
            self.events.append("click\t%d" % number)

    def timestring(self):
        return self.time_text

    def _at_end(self):
        return (self.data_position >= len(self.data)
                or self.data[self.data_position] == 26)

    def _take(self):
        byte = self.data[self.data_position]
        self.data_position += 1
        return byte

    def _check_data(self):
        if self.data is None:
            raise _RunEnds(EXIT_NO_DATA)

    def readstring(self):
        self._check_data()
        item = bytearray()
        quoted = done = False
        while not self._at_end() and not done:
            byte = self._take()
            if byte == ord('"'):
                if quoted:
                    done = True
                else:
                    quoted = True
            elif byte == ord(","):
                if not quoted:
                    done = True
            elif byte not in (10, 13):
                item.append(byte)
        if quoted and not self._at_end():
            self._take()
        return item.decode("cp1250", errors="replace")

    def readnumber(self):
        self._check_data()
        item = bytearray()
        last = None
        while not self._at_end() and self.data[self.data_position] != 13 and last != ord(","):
            last = self._take()
            if last != ord(",") and last > 32:
                item.append(last)
        if not self._at_end() and self.data[self.data_position] == 13:
            self._take()
        text = item.decode("cp1250", errors="replace").replace(".", ",")
        # The console runs with "." as the decimal separator, so only whole
        # numbers convert.
        if not re.fullmatch(r"[+-]?[0-9]+", text):
            raise _RunEnds(EXIT_ERROR)
        return float(int(text))


def format_number(value):
    if value == int(value) and abs(value) < 1e15:
        return str(int(value))
    text = "%.15G" % value
    if "E" in text:
        mantissa, exponent = text.split("E")
        if "." in mantissa:
            mantissa = mantissa.rstrip("0").rstrip(".")
        return "%sE%d" % (mantissa, int(exponent))
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text


class Game:
    """The card game, played against the device above."""

    def __init__(self, device):
        self.d = device

    # --- helpers ---------------------------------------------------------
    def out(self, *items):
        for item, mode in items:
            if isinstance(item, str):
                self.d.printstring(item, mode)
            else:
                self.d.printnumber(item, mode)

    def rnd(self):
        return self.d.rnd()

    # --- the whole program ---------------------------------------------
    def run(self):
        d = self.d
        d.randomize()
        for address, value in ((50790, 6), (50791, 1), (50730, 1), (51254, 0)):
            d.poke(address, value)
        self.deck = [0] * 33
        self.deck_count = 0
        for rank in range(1, 9):
            for _ in range(4):
                self.deck_count += 1
                self.deck[self.deck_count] = rank
        self.point_words = [""] * 11
        self.position_words = [""] * 11
        self.card_names = [""] * 11
        self.card_object_names = [""] * 11
        self.phrases = [""] * 11
        for i in range(9):
            self.point_words[i] = d.readstring()
            self.position_words[i] = d.readstring()
            self.card_names[i] = d.readstring()
            self.card_object_names[i] = d.readstring()
            self.phrases[i] = d.readstring()
        self.level_names = [d.readstring() for _ in range(4)]
        self.game_label = d.readstring()
        self.hint_prefix = d.readstring()
        self.hint_suffix = d.readstring()
        self.hint_end = d.readstring()
        self.user_need = d.readnumber()
        self.computer_need = d.readnumber()
        self.comment_level = int(d.readnumber())

        hour = int(d.timestring()[:2])
        d.printstring("želám dobr", 1)
        if 8 < hour < 18:
            d.printstring("ý ďeň", 0)
        elif 2 < hour < 9:
            d.printstring("é ráno", 0)
        else:
            d.printstring("ý večer", 0)
        for _ in range(12):
            self.rnd()
        d.printstring("kartová hra sedma bije. vieš, čo máš robiť?", 0)
        d.click(19)

        self.situation = 0
        d.phase = "question"
        while True:
            d.click(9)
            key = d.inkey()
            if key is None:
                continue
            if key == ord("a"):
                self.situation = int(self.rnd() * 2) + 1
                break
            if key == ord("n"):
                for rule in RULES:
                    d.printstring(rule, 0)
                d.printstring("želám ti mnoho príjemných chvíl. a teraz už ", 1)
                break
            d.printstring("napíš á, alebo en,", 0)

        self.user_goals = self.computer_goals = 0
        self.game_number = 0
        self.user_hand = [0] * 11
        self.computer_hand = [0] * 11
        self.user_hand_count = self.computer_hand_count = 0
        self.table = [0] * 33
        self.user_pile = [0] * 33
        self.computer_pile = [0] * 33

        state = self.new_game
        while state is not None:
            state = state()

    # --- a game ----------------------------------------------------------
    def reset_game(self):
        for p in range(1, self.deck_count + 1):
            self.table[p] = self.user_pile[p] = self.computer_pile[p] = 0
        self.user_dealt = self.computer_dealt = self.stock_position = 0
        self.table_count = self.user_pile_count = self.computer_pile_count = 0
        self.game_number += 1

    def shuffle_pass(self):
        self.d.click(13)
        for p in range(1, self.deck_count + 1):
            q = int(self.rnd() * self.deck_count) + 1
            self.deck[p], self.deck[q] = self.deck[q], self.deck[p]

    def new_game(self):
        d = self.d
        if self.situation == 2:
            d.printstring("miešaš karty", 0)
            self.reset_game()
            d.phase = "shuffle"
            passes = 0
            while True:
                passes += 1
                self.shuffle_pass()
                if passes > 10 and d.inkey() is not None:
                    break
                if passes > 20:
                    passes = 10
                    d.printstring("stlač hociktorý kláves", 0)
        else:
            d.printstring("miešam karty", 0)
            self.reset_game()
            passes = 1
            while True:
                self.shuffle_pass()
                passes += 1
                first = int(self.rnd() * 15)
                second = int(self.rnd() * 5)
                if not passes <= 5 + first + second:
                    break
        d.printstring("rozdávam" if self.situation == 1 else "ROZDÁVAš", 0)
        if self.situation == 1:
            self.deal_to_user()
            self.deal_to_computer()
            self.situation = 0
            return self.user_turn
        self.deal_to_computer()
        self.deal_to_user()
        return self.computer_turn

    def deal_to_user(self):
        while self.user_dealt < 16 and self.user_hand_count < 4:
            self.d.click(13)
            self.user_dealt += 1
            self.user_hand_count += 1
            self.stock_position += 1
            self.user_hand[self.user_hand_count] = self.deck[self.stock_position]

    def deal_to_computer(self):
        while self.computer_dealt < 16 and self.computer_hand_count < 4:
            self.d.click(13)
            self.computer_dealt += 1
            self.computer_hand_count += 1
            self.stock_position += 1
            self.computer_hand[self.computer_hand_count] = self.deck[self.stock_position]

    @staticmethod
    def _remove(hand, position):
        for i in range(position, position + 5):
            hand[i] = hand[i + 1]

    def user_takes_table(self):
        for i in range(1, self.table_count + 1):
            self.user_pile_count += 1
            self.user_pile[self.user_pile_count] = self.table[i]
        self.table_count = 0
        self.deal_to_user()
        self.deal_to_computer()
        self.situation = 1
        return self.user_turn

    def computer_takes_table(self):
        for i in range(1, self.table_count + 1):
            self.computer_pile_count += 1
            self.computer_pile[self.computer_pile_count] = self.table[i]
        self.table_count = 0
        self.deal_to_computer()
        self.deal_to_user()

    def hands_empty(self):
        return self.user_hand_count == 0 and self.computer_hand_count == 0

    # --- the user's turn -------------------------------------------------
    def user_turn(self):
        if self.hands_empty() and self.table_count > 0:
            self.computer_takes_table()
            return self.computer_turn
        if self.hands_empty():
            return self.end_game
        self.idle_count = 0
        self.hand_cursor = self.user_hand_count
        self.table_cursor = 0
        if self.comment_level == 1:
            self.d.printstring(self.phrases[3], 0)
        elif self.comment_level == 2:
            self.d.printstring(self.phrases[self.situation], 0)
        return self.key_poll

    def reminder(self):
        phrase = self.phrases[self.situation] if self.comment_level == 2 else self.phrases[3]
        self.out((phrase, 2), (self.level_names[3], 0))

    def unrecognised(self):
        self.out((self.phrases[0], 2), (self.level_names[3], 0))

    def key_poll(self):
        d = self.d
        d.phase = "turn"
        while True:
            self.idle_count += 1
            d.click(9)
            key = d.inkey()
            if self.idle_count > 200:
                self.idle_count = 0
                self.reminder()
                continue
            if key is None:
                continue
            self.idle_count = 0
            next_state = self.act(key)
            if next_state is not None:
                return next_state if next_state != "end" else None

    def act(self, key):
        d = self.d
        char = chr(key) if key < 128 else None
        if char == "p":
            d.printstring("v tejto hre", 0)
            self.say_needs()
        elif key == 130:
            self.table_cursor -= 1
            self.table_review()
        elif key == 129:
            self.table_cursor += 1
            self.table_review()
        elif char == "n":
            self.out(("na stole je", 2), (self.deck_count - self.stock_position, 2), ("kariet", 0))
        elif char == "b":
            self.count_points()
            self.out(("máš", 2), (self.point_words[self.user_points], 2), ("ja mám", 2),
                     (self.point_words[self.computer_points], 2), ("bodou", 0))
        elif char == "h":
            self.out((self.game_label, 1), (self.game_number, 0))
        elif char == "m":
            self.out((self.card_object_names[0], 1), (self.user_pile_count, 0))
        elif char == "t":
            self.out((self.card_object_names[0], 1), (self.computer_pile_count, 0))
        elif char == "v":
            cards = (self.user_pile[1:self.deck_count + 1]
                     + self.computer_pile[1:self.deck_count + 1])
            self.out(("vyhoďené karty;", 2), (self.card_names[SEVEN], 2), (cards.count(SEVEN), 2),
                     (";", 2), (self.card_names[TEN], 2), (cards.count(TEN), 2),
                     (";", 2), (self.card_names[ACE], 2), (cards.count(ACE), 0))
        elif char == " ":
            self.give_hint()
        elif key == 7:
            d.printstring(d.timestring()[:5], 0)
        elif char == "g":
            self.goals_report()
        elif char == "?":
            for line in HELP_LINES:
                d.printstring(line, 0)
            return self.user_turn
        elif key == 27:
            self.out(("počet hier", 2), (self.game_number - 1, 0))
            self.goals_report()
            for address, value in ((50790, 130), (50791, 208), (50730, 0), (51254, 1)):
                d.poke(address, value)
            return "end"
        elif char == "k":
            self.out(("nastavený je", 2), (self.level_names[self.comment_level], 2), ("komentár", 0))
        elif key == 25:
            self.comment_level = 0 if self.comment_level >= 2 else self.comment_level + 1
            self.out((self.level_names[self.comment_level], 2), ("komentár", 0))
            return self.user_turn
        elif key == 136:
            self.hand_cursor += 1
            self.hand_review()
        elif key == 132:
            self.hand_cursor -= 1
            self.hand_review()
        elif key == 148:
            self.hand_cursor = 0
            self.hand_review()
        elif key == 152:
            self.hand_cursor = 6
            self.hand_review()
        elif key == 13:
            return self.play_user_card()
        elif key == 8 and self.table_count > 0 and self.table_count % 2 == 0:
            self.computer_takes_table()
            return self.computer_turn
        else:
            self.unrecognised()
        return None

    def table_review(self):
        if self.table_count == 0:
            self.table_cursor = 0
            self.d.printstring(self.position_words[0], 0)
            return
        if self.table_cursor < 1:
            self.d.beep()
            self.table_cursor = 1
        elif self.table_cursor > self.table_count:
            self.d.beep()
            self.table_cursor = self.table_count
        self.out((self.position_words[self.table_cursor], 2), ("karta je", 2),
                 (self.card_names[self.table[self.table_cursor]], 0))

    def hand_review(self):
        if self.hand_cursor < 1:
            self.d.beep()
            self.hand_cursor = 1
        elif self.hand_cursor > self.user_hand_count:
            self.d.beep()
            self.hand_cursor = self.user_hand_count
        self.d.printstring(self.card_names[self.user_hand[self.hand_cursor]], 0)

    def give_hint(self):
        prefix, suffix = self.hint_prefix, self.hint_suffix
        if self.situation == 0:
            self.out((prefix, 2), ("vyber kartu", 2), (suffix, 1),
                     (". výhodné je začínať kartou, ktorej máš aspoň dva kusy", 0))
            return
        if self.situation == 1:
            self.out(("karty boly pridané do tvojho štychu. teraz", 2), (prefix, 2),
                     ("vyber kartu", 2), (suffix, 0))
            return
        first = self.table[1]
        named = self.card_object_names[first]
        if self.table_count in (2, 4, 6):
            if first in (TEN, ACE):
                self.out((prefix, 2), ("nájdi", 2), (named, 2), ("alebo sedmičku", 2),
                         (suffix, 1), (self.hint_end, 0))
            else:
                self.out((prefix, 2), ("nájdi", 2), (named, 2), (suffix, 1),
                         (". vyhodiť muožeš aj sedmičku", 1), (self.hint_end, 0))
        elif self.table_count in (1, 3, 5, 7):
            if first in (TEN, ACE):
                self.out((prefix, 2), ("nájdi", 2), (named, 2),
                         ("alebo sedmičku, prípadňe inú kartu", 2), (suffix, 0))
            else:
                self.out((prefix, 2), ("nájdi", 2), (named, 2), ("alebo inú kartu", 2), (suffix, 0))
        else:
            raise AssertionError("a user's turn with %d cards on the table" % self.table_count)

    def goals_report(self):
        self.out(("máš", 2), (self.user_goals, 2), ("ja mám", 0))
        goals = self.computer_goals
        if goals == 1:
            self.d.printstring("jeden gól", 0)
        elif goals == 2:
            self.d.printstring("dva góly", 0)
        elif goals in (3, 4):
            self.out((goals, 2), ("góly", 0))
        else:
            self.out((goals, 2), ("gólou", 0))

    def play_user_card(self):
        card = self.user_hand[self.hand_cursor]
        count = self.table_count
        if not (count == 0 or count % 2 == 1 or card == SEVEN or card == self.table[1]):
            self.d.printstring("túto kartu teraz ňemuožeš použiť.", 0)
            self.give_hint()
            return None
        self.table_count += 1
        self.table[self.table_count] = card
        self._remove(self.user_hand, self.hand_cursor)
        self.user_hand_count -= 1
        if self.table_count == 1 or card == SEVEN or card == self.table[1]:
            return self.computer_turn
        self.computer_takes_table()
        return self.computer_turn

    # --- the computer's turn --------------------------------------------
    def computer_turn(self):
        if self.hands_empty() and self.table_count > 0:
            return self.user_takes_table()
        if self.hands_empty():
            return self.end_game
        return self.choose_card()

    def choose_card(self):
        hand = self.computer_hand[1:self.computer_hand_count + 1]
        counts = [0] * 11
        for rank in hand:
            counts[rank] += 1
        self.situation = 4 if self.table_count % 2 == 0 else 5
        choice = None
        if self.table_count == 0:
            self.situation = 7 if self.user_pile_count + self.computer_pile_count > 0 else 2
            for wanted in (4, 3, 2):
                for rank in range(2, 9):
                    if choice is None and counts[rank] == wanted:
                        choice = rank
        else:
            first = self.table[1]
            if first in hand:
                choice = first
            elif first in (TEN, ACE) and SEVEN in hand:
                choice = SEVEN
            elif self.situation == 4:
                return self.user_takes_table()
            else:
                self.situation = 6
                for wanted in (4, 3, 2):
                    for rank in (2, 3, 5, 6, 7):
                        if choice is None and counts[rank] == wanted:
                            choice = rank
        if choice is None:
            plain = [rank for rank in hand if rank not in (SEVEN, TEN, ACE)]
            not_seven = [rank for rank in hand if rank != SEVEN]
            if plain:
                choice = plain[0]
            elif not_seven:
                choice = not_seven[0]
            else:
                choice = self.computer_hand[int(self.rnd() * self.computer_hand_count) + 1]
        if self.comment_level == 2:
            self.out((self.phrases[self.situation], 2), (self.card_object_names[choice], 0))
        else:
            self.d.printstring(self.card_names[choice], 0)

        position = hand.index(choice) + 1
        self.table_count += 1
        self.table[self.table_count] = choice
        self._remove(self.computer_hand, position)
        self.computer_hand_count -= 1
        if self.table_count == 1 or choice == SEVEN or choice == self.table[1]:
            self.situation = 3
            return self.user_turn
        return self.user_takes_table()

    # --- scoring -------------------------------------------------------
    def count_points(self):
        self.user_points = sum(1 for card in self.user_pile[1:self.user_pile_count + 1]
                               if card in (TEN, ACE))
        self.computer_points = sum(1 for card in self.computer_pile[1:self.computer_pile_count + 1]
                                   if card in (TEN, ACE))

    def say_needs(self):
        self.out(("ti stačí" if self.user_need == 3 else "potrebuješ", 2),
                 (self.point_words[int(self.user_need)], 0))
        self.out(("mňe stačí" if self.computer_need == 3 else "ja potrebujem", 2),
                 (self.point_words[int(self.computer_need)], 0))
        self.d.printstring("bodou", 0)

    def end_game(self):
        self.count_points()
        up, cp = self.user_points, self.computer_points
        self.situation = 1
        if self.user_need == self.computer_need:
            if up > 5:
                self.user_need, self.computer_need = 3, 6
            elif up < 3:
                self.user_need, self.computer_need = 6, 3
                self.situation = 2
            elif self.user_need == 3 or (self.user_need == 4
                                         and self.user_pile_count < self.computer_pile_count):
                self.situation = 2
        elif (self.user_need == 3 and up < 3) or (self.user_need == 6 and up < 6):
            self.user_need, self.computer_need = 6, 3
            self.situation = 2
        else:
            self.user_need, self.computer_need = 3, 6

        words = self.point_words
        if self.comment_level != 0:
            if cp == 0:
                self.out(("získavaš", 2), (words[up], 0))
            elif up == 0:
                self.out(("získavam", 2), (words[cp], 0))
            elif up > cp:
                self.out(("získavaš", 2), (words[up], 2), ("a ja iba", 2), (words[cp], 0))
            elif up < cp:
                self.out(("získavam", 2), (words[cp], 2), ("a ty iba", 2), (words[up], 0))
            else:
                self.out(("získavame po", 2), (words[cp], 0))
            self.d.printstring("bodou.", 0)
        user_goal = up == 8 and self.computer_pile_count == 0
        computer_goal = cp == 8 and self.user_pile_count == 0
        if self.comment_level == 2:
            if up < cp and self.user_need == 3:
                self.d.printstring("to ňevadí lebo", 0)
            elif cp < up and self.computer_need == 3:
                self.d.printstring("to ti ale ňepomuože lebo", 0)
            self.d.printstring("v nasledujúcej hre", 0)
            self.say_needs()
            if user_goal:
                self.d.printstring("a navyše dostávam gól.", 0)
            elif computer_goal:
                self.d.printstring("a navyše dostávaš gól.", 0)
        if user_goal:
            self.computer_goals += 1
        elif computer_goal:
            self.user_goals += 1

        user_part = self.user_pile[1:self.user_pile_count + 1]
        computer_part = self.computer_pile[1:self.computer_pile_count + 1]
        cards = user_part + computer_part if self.situation == 1 else computer_part + user_part
        self.deck_count = len(cards)
        self.deck[1:self.deck_count + 1] = cards
        return self.new_game


def run_script(entries, seed, time_text, data_bytes, device_class=Device):
    """Events, screen and exit status of one run in script mode.

    data_bytes is None when no data file is present."""
    device = device_class(entries, seed, time_text, data_bytes)
    status = EXIT_ESC
    try:
        device.game = Game(device)
        device.game.run()
        device.printstring(READY_WORD, 0)
    except _RunEnds as ended:
        status = ended.status
    lines = list(device.events)
    for row, line in enumerate(device.lines):
        lines.append("screen\t%d\t%s" % (row, line))
    lines.append("cursor\t%d\t%d" % (device.column, device.row))
    return lines, status
