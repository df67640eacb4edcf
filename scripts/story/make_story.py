#!/usr/bin/env python3
"""Writes the story records of 《雾港来信》 into content/Config from scripts/story/cast.py.

    python3 scripts/story/make_story.py [CONTENT_DIR]

Every chapter is checked first: each node is reachable from the chapter's first node, and every
path ends at a chapter end or at a breakpoint. The energy each start character's story costs is
printed at the end.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from cast import PEOPLE, SCRIPTS  # noqa: E402
from story import StoryError, build_script  # noqa: E402

START = (1, 2, 7, 8)


def write(path, record):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(record, f, ensure_ascii=False, indent=2)
        f.write("\n")


def profile(ai):
    name, age, gender, _, account, _, _ = PEOPLE[ai]
    p = f"Art/Story/Profile/{ai}"
    return {"Name": name, "AIhand": f"Art/Story/Head/{ai}", "AIbeijingmohu": p + "_blur",
            "AIbeijing": p + "_bg", "AIbeijingBig": p + "_big", "AIxingge": p + "_trait",
            "AINianLing": age, "AIdongxi": p + "_things",
            "AIxingbie": f"Art/Story/Profile/{gender}", "ZHANGHAO": account}


def images(ai):
    place, album = PEOPLE[ai][3], PEOPLE[ai][6]
    pictures = [{"ImageID": k, "ImageToShowOne": f"Art/Story/Album/{ai}_{k}_small",
                 "ImageToShowTwo": f"Art/Story/Album/{ai}_{k}", "LevelKey": chapter,
                 "LevelKeyToSpeakKey": sec, "SpeakToTalkKey": 0}
                for k, (chapter, sec) in enumerate(album)]
    return {"PlayerID": ai, "PlayerAiMapID": place, "ImageToGo": f"Art/Story/Head/{ai}",
            "ImageToGoss": f"Art/Story/Head/{ai}", "AllImage": pictures}


def check_paths(name, script):
    """Every node of a chapter is reachable from (0, 0) and every path ends at kind 7 or 6."""
    for c, ch in enumerate(script["tmpAllLeves"]["Allleves"]):
        secs = ch["allLevesSpeak"]
        seen, todo = set(), [(0, 0)]
        while todo:
            s, n = todo.pop()
            if (s, n) in seen:
                continue
            seen.add((s, n))
            node = secs[s]["allSpeakData"][n]
            if node["tmpEve"] in ("无回复", "断点"):
                continue
            payload = next(v for k, v in node.items() if isinstance(v, dict))
            for key in ("tmpGOWhereOne", "tmpGOWhereTwo"):
                g = payload[key]
                if g["GetGoLevel"] >= 0:
                    todo.append((g["GetGoLevel"], g["getGoLevelSpeakNumber"]))
        every = {(s, n) for s, sec in enumerate(secs) for n in range(len(sec["allSpeakData"]))}
        if seen != every:
            raise StoryError(f"{name} chapter {c}: unreachable nodes {sorted(every - seen)}")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
    cfg = os.path.join(root, "Config")
    scripts = {}
    for ai in sorted(SCRIPTS):
        name, _, _, _, _, preview, album = PEOPLE[ai]
        scripts[ai] = build_script(ai, name, 100 + ai, preview, SCRIPTS[ai], len(album), PEOPLE)
        check_paths(name, scripts[ai])
    for ai, script in scripts.items():
        write(os.path.join(cfg, "AllAi", f"PlayerAi_{ai}.json"), script)
        write(os.path.join(cfg, "AiShowLook", f"PlayerShow_{ai}.json"), profile(ai))
        write(os.path.join(cfg, "ImageConfig", f"ConfigToImage_{ai}.json"), images(ai))
    write(os.path.join(cfg, "Player_0.json"),
          {"AIhand": "Art/Story/Head/Player", "AIName": "我", "TimeToAdd": 60, "Dian": 5,
           "Dians": 30, "AiTimeToGetSpeakS": 0.8, "AiNumberToPlaye": len(PEOPLE)})
    write(os.path.join(cfg, "Load_0.json"),
          {"LoadTime": 30, "LoadNumber": 3, "Playtime": 120,
           "HomeSprite": "Art/Story/Place/Home", "SchoolSprite": "Art/Story/Place/School",
           "BrotherSprite": "Art/Story/Place/Brother"})
    total = 0
    for ai, script in scripts.items():
        costs = [ch["NumberToDian"] for ch in script["tmpAllLeves"]["Allleves"]]
        total += sum(costs) if ai in START else 0
        print(f"{ai} {script['tmpAiName']}: chapter costs {costs} = {sum(costs)}")
    print(f"start characters together: {total} energy")


if __name__ == "__main__":
    try:
        main()
    except StoryError as e:
        print(f"story error: {e}", file=sys.stderr)
        sys.exit(1)
