"""Small builders that turn the story written in scripts/story/cast*.py into the game's records.

A chapter is written as sections of nodes; a node may carry a label (`id`), and every go-to names
the label of the node it leads to (or ">" for the next node of the same section). The builders
resolve labels to (section, node) positions, number every list by its position, and check that
each go-to, picture index and friend id lands inside the story before anything is written.
"""

KIND_NAMES = {
    0: "图片",
    1: "文字",
    2: "回指",
    3: "添加好友",
    4: "强制触发",
    5: "提醒性非强制触发提醒",
    6: "断点",
    7: "无回复",
    8: "特殊图片回复",
}


def photo(owner, k):
    return f"Art/Story/Photo/{owner}_{k}"


def img(owner, k):
    """A picture message of photo `k` of character `owner`, inside a node's message list."""
    return ("img", photo(owner, k))


def _split(items):
    """A message list of texts and ("img", path) pairs → AiSpeakOut, Go and the sequence string."""
    lines, pics, seq = [], [], ""
    for item in items:
        if isinstance(item, tuple):
            pics.append(item[1])
            seq += "1"
        else:
            lines.append(item)
            seq += "0"
    return lines, pics, seq


def text(lines, a, ra, ga, b, rb, gb, id=None):
    return {"kind": 1, "id": id, "lines": lines, "choices": [(a, ra, ga), (b, rb, gb)]}


def seq(items, a, ra, ga, b, rb, gb, id=None):
    return {"kind": 0, "id": id, "items": items, "choices": [(a, ra, ga), (b, rb, gb)]}


def back(items, a, ra, ga, b, rb, gb, id=None):
    """A point-back node: choice 0 costs a rewarded video, choice 1 is free."""
    return {"kind": 2, "id": id, "items": items, "choices": [(a, ra, ga), (b, rb, gb)]}


def friend(ai, ra, ga, rb=None, gb=None, id=None):
    """A friend request for character `ai`; without a second reply it offers only the accept."""
    return {"kind": 3, "id": id, "ai": ai, "choices": [("", ra, ga), ("", rb or "", gb)]}


def force(items, a, ra, ga, b, rb, gb, id=None):
    """Each go-to is (label, other character, its chapter, its section, its node)."""
    return {"kind": 4, "id": id, "items": items, "choices": [(a, ra, ga), (b, rb, gb)]}


def remind(items, a, ra, ga, b, rb, gb, id=None):
    """Each go-to is (label, character that is notified)."""
    return {"kind": 5, "id": id, "items": items, "choices": [(a, ra, ga), (b, rb, gb)]}


def stop(id=None):
    return {"kind": 6, "id": id}


def end(lines, win, replay=None, id=None):
    """A chapter end; a loss always offers the replay, so a player without videos can go on."""
    return {"kind": 7, "id": id, "lines": lines, "win": win,
            "replay": (not win) if replay is None else replay}


def special(items, image, big, a, ra, ga, b, rb, gb, id=None):
    """A special picture: choice 0 unlocks album picture `image` (a video unless unlocked)."""
    return {"kind": 8, "id": id, "items": items, "image": image, "big": big,
            "choices": [(a, ra, ga), (b, rb, gb)]}


def section(nodes, read=0.06, react=1.5):
    return {"read": read, "react": react, "nodes": nodes}


def chapter(title, cost, after, sections):
    return {"title": title, "cost": cost, "after": after, "sections": sections}


class StoryError(Exception):
    pass


def _target(where, labels, s, n, size, place):
    if where == ">":
        if n + 1 >= size:
            raise StoryError(f"{place}: '>' after the last node of its section")
        return s, n + 1
    if where not in labels:
        raise StoryError(f"{place}: no node labelled '{where}'")
    return labels[where]


def build_script(ai, name, key, preview, chapters, albums, profiles):
    out = []
    for c, ch in enumerate(chapters):
        labels = {}
        for s, sec in enumerate(ch["sections"]):
            for n, node in enumerate(sec["nodes"]):
                if node.get("id"):
                    if node["id"] in labels:
                        raise StoryError(f"{name} chapter {c}: label '{node['id']}' twice")
                    labels[node["id"]] = (s, n)
        if len(ch["title"]) >= 9:
            raise StoryError(f"{name} chapter {c}: title '{ch['title']}' is 9 characters or more")
        if c == len(chapters) - 1:
            # The last chapter's ends all offer the replay: there is no next chapter to wait for,
            # and the other ending is one tap away.
            for sec in ch["sections"]:
                for node in sec["nodes"]:
                    if node["kind"] == 7:
                        node["replay"] = True
        sections = []
        for s, sec in enumerate(ch["sections"]):
            nodes = []
            for n, node in enumerate(sec["nodes"]):
                place = f"{name} ({c}, {s}, {n})"
                size = len(sec["nodes"])
                nodes.append(_node(ai, node, n, labels, s, size, place, c, albums, profiles))
            sections.append({"LevelNumber": s, "timeToSpeakOut": sec["read"],
                             "timeToAiGoPlayer": sec["react"], "allSpeakData": nodes})
        out.append({"key": c, "LevesToOther": ch["title"], "allLevesSpeak": sections,
                    "NumberToDian": ch["cost"], "timeToNext": ch["after"]})
    return {"AiID": ai, "tmpAiKey": key, "tmpAiHandSpr": f"Art/Story/Head/{ai}",
            "tmpAllLeves": {"Allleves": out, "GoSeeColorUI": 0},
            "tmpAiName": name, "tmpCanShow": preview}


def _goto(where, labels, s, n, size, place):
    gs, gn = _target(where, labels, s, n, size, place)
    return {"GetGoLevel": gs, "getGoLevelSpeakNumber": gn}


def _node(ai, node, n, labels, s, size, place, c, albums, profiles):
    kind = node["kind"]
    rec = {"NumberToAi": n, "tmpEve": KIND_NAMES[kind]}
    ch = node.get("choices")
    if kind == 1:
        (a, ra, ga), (b, rb, gb) = ch
        rec["GoOutStr"] = {"AiSpeakOut": node["lines"],
                           "getOutStrOne": a, "getOutStrOnes": ra,
                           "tmpGOWhereOne": _goto(ga, labels, s, n, size, place),
                           "getOutStrTwo": b, "getOutStrOnes2": rb,
                           "tmpGOWhereTwo": _goto(gb, labels, s, n, size, place)}
    elif kind in (0, 2, 8):
        lines, pics, sq = _split(node["items"])
        (a, ra, ga), (b, rb, gb) = ch
        one, two = ("getOutSpr", "getOutSpr2") if kind in (0, 8) else \
                   ("getOutStrOnes", "getOutStrOnes2")
        body = {"AiSpeakOut": lines, "Go": pics}
        if kind == 8:
            if not 0 <= node["image"] < albums:
                raise StoryError(f"{place}: album picture {node['image']} outside the set")
            body["IDToGo"] = node["image"]
            body["BigToGo"] = node["big"]
        body.update({"tmpSpeakNumber": sq, "getOutStrOne": a, one: ra,
                     "tmpGOWhereOne": _goto(ga, labels, s, n, size, place),
                     "getOutStrTwo": b, two: rb,
                     "tmpGOWhereTwo": _goto(gb, labels, s, n, size, place)})
        rec[{0: "GoOutSpr", 2: "tmpBackLinkToUi", 8: "tmpSpecialImageToSpeak"}[kind]] = body
    elif kind == 3:
        (_, ra, ga), (_, rb, gb) = ch
        if node["ai"] not in profiles:
            raise StoryError(f"{place}: friend request for {node['ai']}, who has no profile")
        two = {"GetGoLevel": -1, "getGoLevelSpeakNumber": 0} if gb is None else \
            _goto(gb, labels, s, n, size, place)
        rec["tmpAddPlayerUI"] = {"AddAiId": node["ai"], "getOutStrOne": "", "getOutStrOnes": ra,
                                 "tmpGOWhereOne": _goto(ga, labels, s, n, size, place),
                                 "getOutStrTwo": "", "getOutStrOnes2": rb,
                                 "tmpGOWhereTwo": two}
    elif kind == 4:
        lines, pics, sq = _split(node["items"])
        (a, ra, ga), (b, rb, gb) = ch

        def far(g):
            where, other, oc, os_, on = g
            d = _goto(where, labels, s, n, size, place)
            d.update({"PlayerIntID": other, "PlayerLeveKey": oc, "PlayerLeveSNumber": os_,
                      "PlayerSpeakTogo": on})
            return d
        rec["tmpCompelPlayerAi"] = {"AiSpeakOut": lines, "Go": pics, "tmpSpeakNumber": sq,
                                    "getOutStrOne": a, "getOutStrOnes": ra,
                                    "tmpGOWhereOne": far(ga), "getOutStrTwo": b,
                                    "getOutStrOnes2": rb, "tmpGOWhereTwo": far(gb)}
    elif kind == 5:
        lines, pics, sq = _split(node["items"])
        (a, ra, ga), (b, rb, gb) = ch

        def ping(g):
            where, other = g
            d = _goto(where, labels, s, n, size, place)
            d["ToPlayerAiID"] = other
            return d
        rec["tmpOptionalPlayerAi"] = {"AiSpeakOut": lines, "Go": pics, "tmpSpeakNumber": sq,
                                      "getOutStrOne": a, "getOutStrOnes": ra,
                                      "tmpGOWhereOne": ping(ga), "getOutStrTwo": b,
                                      "getOutStrOnes2": rb, "tmpGOWhereTwo": ping(gb)}
    elif kind == 6:
        rec["tmpStopButton"] = {"tmpQ": 0}
    elif kind == 7:
        rec["DontGo"] = {"AiSpeakOut": node["lines"], "CanShowWin": node["replay"],
                         "CanWin": 1 if node["win"] else 0}
    for label, _, _ in (ch or []):
        if label and len(label) > 12:
            raise StoryError(f"{place}: choice label '{label}' is longer than 12 characters")
    return rec
