#!/usr/bin/python3
"""Adds a few cards to a fresh Mnemosyne collection through Mnemosyne's own library, without a
window, and writes its tab-separated text export.

usage: mnemosyne_export.py DATA_DIR OUTPUT_TXT
"""
import sys
import warnings

warnings.simplefilter("ignore")
from mnemosyne.script import Mnemosyne  # noqa: E402

mnemosyne = Mnemosyne(sys.argv[1])
one_way = mnemosyne.card_type_with_id("1")  # front to back
both_ways = mnemosyne.card_type_with_id("2")  # front to back and back to front
controller = mnemosyne.controller()
controller.create_new_cards({"f": "der Hund", "b": "le chien"}, one_way, grade=-1,
                            tag_names=["Tiere"])
controller.create_new_cards({"f": "gut", "b": "bon\nbonne"}, both_ways, grade=-1,
                            tag_names=["Adjektive"])
controller.create_new_cards({"f": "die Katze ", "b": " le chat"}, one_way, grade=-1,
                            tag_names=["Tiere"])
controller.create_new_cards({"f": "cafe\u0301", "b": "coffee"}, one_way, grade=-1,
                            tag_names=["Getr\u00e4nke"])
for file_format in mnemosyne.component_manager.all("file_format"):
    if file_format.__class__.__name__ == "Tsv":
        file_format.do_export(sys.argv[2])
        break
else:
    sys.exit("mnemosyne_export.py: this Mnemosyne has no tab-separated export")
mnemosyne.finalise()
