"""The eight characters of 《雾港来信》: profiles and album pictures here, each script in its own
cast_*.py file (the arc and the triggers between the scripts are outlined in OUTLINE.md)."""
import cast_ajie
import cast_chenyu
import cast_linxia
import cast_mama
import cast_suqing
import cast_tangtang
import cast_xuge
import cast_zhou

# id: (name, age, gender, place, account, preview line, album [(LevelKey, section)])
PEOPLE = {
    1: ("苏晴", 17, "female", 3, "3021701", "三班班长\\n小夏！！你终于开机了！",
        [(0, 0), (1, 0), (1, 0), (1, 0)]),
    2: ("陈屿", 18, "male", 3, "3021802", "摄影社\\n底片洗好了", [(0, 0), (0, 0), (1, 0), (1, 0)]),
    3: ("林夏", 17, "female", 4, "4021703", "灯塔岛\\n……", [(0, 0), (0, 0), (0, 1), (0, 1), (0, 1)]),
    4: ("周老师", 29, "female", 3, "3022904", "三班班主任", [(0, 0), (0, 0), (0, 0)]),
    5: ("阿杰", 19, "male", 6, "6021905", "修船修摩托，随叫随到", [(0, 0), (0, 0), (0, 0)]),
    6: ("糖糖", 15, "female", 4, "4021506", "不是小孩★", [(0, 0), (0, 0), (0, 0), (0, 0)]),
    7: ("许哥", 23, "male", 6, "6022307", "夜路骑手\\n到雾港没？", [(0, 0), (1, 0), (1, 0)]),
    8: ("妈妈", 45, "female", 4, "4024508", "【语音】宝贝……", [(0, 0), (1, 0), (1, 0)]),
}

SCRIPTS = {1: cast_suqing.CHAPTERS, 2: cast_chenyu.CHAPTERS, 3: cast_linxia.CHAPTERS,
           4: cast_zhou.CHAPTERS, 5: cast_ajie.CHAPTERS, 6: cast_tangtang.CHAPTERS,
           7: cast_xuge.CHAPTERS, 8: cast_mama.CHAPTERS}
