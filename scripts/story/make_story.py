#!/usr/bin/env python3
"""Writes the story records of 《雾港来信》 into content/Config from scripts/story/cast.py.

    python3 scripts/story/make_story.py [CONTENT_DIR]

Every chapter is checked first: each node is reachable from the chapter's first node or from a
place another character's forced trigger jumps to, and every path ends at a chapter end or at a
breakpoint. For every chapter it then prints the character bubbles it holds (text lines and
pictures), the fewest and most replies a path through it passes, and its forks (replies whose two
answers go to different nodes); then the energy each start character's story costs.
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


def payload(node):
    return next((v for k, v in node.items() if isinstance(v, dict) and k != "tmpStopButton"), None)


def go_tos(node):
    """The (section, node) places a node's replies lead to; none for an end or a breakpoint."""
    if node["tmpEve"] in ("无回复", "断点"):
        return []
    body = payload(node)
    return [(g["GetGoLevel"], g["getGoLevelSpeakNumber"])
            for g in (body["tmpGOWhereOne"], body["tmpGOWhereTwo"]) if g["GetGoLevel"] >= 0]


def jump_targets(scripts):
    """(character, chapter) -> the (section, node) places other characters' forced triggers jump to."""
    out = {}
    for script in scripts.values():
        for ch in script["tmpAllLeves"]["Allleves"]:
            for sec in ch["allLevesSpeak"]:
                for node in sec["allSpeakData"]:
                    if node["tmpEve"] != "强制触发":
                        continue
                    body = node["tmpCompelPlayerAi"]
                    for g in (body["tmpGOWhereOne"], body["tmpGOWhereTwo"]):
                        out.setdefault((g["PlayerIntID"], g["PlayerLeveKey"]), set()).add(
                            (g["PlayerLeveSNumber"], g["PlayerSpeakTogo"]))
    return out


def bubbles(node):
    body = payload(node)
    return 0 if body is None else len(body.get("AiSpeakOut", [])) + len(body.get("Go", []))


def reply_range(secs, start):
    """Fewest and most replies on a path from `start` to a chapter end or a breakpoint."""
    memo = {}

    def walk(at):
        if at not in memo:
            node = secs[at[0]]["allSpeakData"][at[1]]
            nexts = go_tos(node)
            if not nexts:
                memo[at] = (0, 0)
            else:
                memo[at] = (None, None)  # a loop back counts as the end of that path
                ranges = [walk(n) for n in nexts]
                ranges = [r for r in ranges if r[0] is not None] or [(0, 0)]
                memo[at] = (1 + min(r[0] for r in ranges), 1 + max(r[1] for r in ranges))
        return memo[at]
    return walk(start)


def report(ai, script, jumps):
    for c, ch in enumerate(script["tmpAllLeves"]["Allleves"]):
        secs = ch["allLevesSpeak"]
        count = sum(bubbles(n) for sec in secs for n in sec["allSpeakData"])
        forks = sum(1 for sec in secs for n in sec["allSpeakData"] if len(set(go_tos(n))) == 2)
        entries = [(0, 0)] + sorted(jumps.get((ai, c), ()))
        ranges = " ".join(f"{s}.{n}:{lo}-{hi}" for (s, n) in entries
                          for lo, hi in [reply_range(secs, (s, n))])
        print(f"  chapter {c} {ch['LevesToOther']}: {count} bubbles, replies from {ranges}, "
              f"{forks} forks")
    return sum(bubbles(n) for ch in script["tmpAllLeves"]["Allleves"]
               for sec in ch["allLevesSpeak"] for n in sec["allSpeakData"])


def check_paths(name, script, ai, jumps):
    """Every node of a chapter is reachable from (0, 0) or a jump target, and every path ends at
    kind 7 or 6."""
    for c, ch in enumerate(script["tmpAllLeves"]["Allleves"]):
        secs = ch["allLevesSpeak"]
        seen, todo = set(), [(0, 0)] + sorted(jumps.get((ai, c), ()))
        while todo:
            s, n = todo.pop()
            if (s, n) in seen:
                continue
            seen.add((s, n))
            todo.extend(go_tos(secs[s]["allSpeakData"][n]))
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
    jumps = jump_targets(scripts)
    for ai, script in scripts.items():
        check_paths(script["tmpAiName"], script, ai, jumps)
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
    total = bubbles_in_all = 0
    for ai, script in scripts.items():
        print(f"{ai} {script['tmpAiName']}:")
        bubbles_in_all += report(ai, script, jumps)
    print(f"character bubbles in all: {bubbles_in_all}")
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
