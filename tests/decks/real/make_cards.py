# Writes a Mnemosyne .cards file the way Mnemosyne itself exports one, with its own library and
# no window: a fresh database in a scratch folder, a fact of each built-in card type, exported.
# Run with Debian's python3 (the one the mnemosyne package installs into).
import os
import sys

from mnemosyne.script import Mnemosyne

data, out = sys.argv[1], os.path.abspath(sys.argv[2])
m = Mnemosyne(data)
# The export asks its metadata in a dialog: answer it here.
m.main_widget().show_export_metadata_dialog = lambda *a, **k: {"author_name": "tests"}
# Cloze deletion is a plugin of Mnemosyne's, off in a new database.
for plugin in m.plugins():
    if type(plugin).__name__ == "ClozePlugin":
        plugin.activate()
controller = m.controller()
card_type = m.card_type_with_id
controller.create_new_cards({"f": "Hund", "b": "dog"}, card_type("1"), grade=-1,
                            tag_names=["animals"])
controller.create_new_cards({"f": "Katze", "b": "<b>cat</b>"}, card_type("2"), grade=-1,
                            tag_names=["animals"])
controller.create_new_cards({"f": "perro", "p_1": "ˈpe.ro", "m_1": "dog", "n": "noun"},
                            card_type("3"), grade=-1, tag_names=["español"])
controller.create_new_cards({"f": "zwei<br>Zeilen", "b": "two lines"}, card_type("1"),
                            grade=-1, tag_names=[])
controller.create_new_cards({"text": "La [casa:house] es [grande]"}, card_type("5"), grade=-1,
                            tag_names=[])
m.database().save()
for file_format in m.component_manager.all("file_format"):
    if type(file_format).__name__ == "Mnemosyne2Cards":
        file_format.do_export(out)
m.finalise()
