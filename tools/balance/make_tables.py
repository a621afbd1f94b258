#!/usr/bin/env python3
"""Writes the game's master data files into res/json from the curves below.

The numbers are tuned with the balance tool (tools/balance, see
docs/balance.md): change a curve here, run this script, then run `balance`
and check that the reference player still meets the targets.
Usage: tools/balance/make_tables.py [repo-root]
"""
import json
import math
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
OUT = os.path.join(ROOT, "res", "json")
LEVELS = 99


def write(name, data):
    # One record per line: the tables stay readable and diff well.
    lines = [json.dumps(record, ensure_ascii=False) for record in data]
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write("[\n " + ",\n ".join(lines) + "\n]\n")


def rounded(x):
    """Keeps prices and attacks readable: three significant digits."""
    if x < 1000:
        return int(round(x))
    digits = int(math.floor(math.log10(x))) - 2
    return int(round(x / 10 ** digits) * 10 ** digits)


# --- fighters -------------------------------------------------------------
# attack(L) = a0 * L^p * g^(L-1); price(L) = k0 * L * h^(L-1)
FIGHTERS = {
    1: dict(a0=1.0, p=1.3, g=1.13, k0=12.0, h=1.20, speed=lambda L: 1.0),
    2: dict(a0=100.0, p=1.3, g=1.13, k0=170.0, h=1.20, speed=lambda L: max(1.2, round(2.0 - 0.015 * (L - 1), 2))),
    3: dict(a0=10000.0, p=1.3, g=1.13, k0=13000.0, h=1.20, speed=lambda L: max(3.0, round(5.0 - 0.03 * (L - 1), 2))),
}
HIRE = {1: 0, 2: 300, 3: 20000}


def fighter_levels(n):
    f = FIGHTERS[n]
    rows = []
    for L in range(1, LEVELS + 1):
        attack = rounded(f["a0"] * L ** f["p"] * f["g"] ** (L - 1))
        kin = 0 if L == 1 else rounded(f["k0"] * L * f["h"] ** (L - 1))
        rows.append({"attack": max(1, attack), "speed": f["speed"](L), "kin": kin})
    return rows


# --- skills ---------------------------------------------------------------
def prices(base, growth):
    return {str(n): rounded(base * growth ** (n - 1)) for n in range(1, 21)}


SKILLS = {
    1: [
        ("必杀·居合一闪", "发动必杀技，对前方敌人造成攻击力数十倍的一击。", 1, 60, 1.85),
        ("心眼", "看破敌人的破绽，会心一击的概率提高。", 8, 800, 1.7),
        ("影分身·武士", "召唤武士的分身并肩作战，等级越高持续越久。", 18, 6000, 1.75),
        ("斩铁剑", "会心一击的伤害大幅提高。", 26, 30000, 1.75),
        ("转生", "舍弃现在的修行重新出发，获得大量首级。宝物会保留。", 40, None, None),
    ],
    2: [
        ("苦无连投", "瞄准要害投掷苦无，会心一击的概率提高。", 3, 1500, 1.7),
        ("暗杀术", "会心一击的伤害大幅提高。", 12, 12000, 1.75),
        ("首级狩猎", "30秒内每次点击都能得到首级。", 22, 60000, 1.8),
        ("影分身·忍者", "召唤忍者的分身并肩作战，等级越高持续越久。", 32, 400000, 1.75),
    ],
    3: [
        ("金刚力", "攻击力大幅提高，但出手的间隔会变长。", 3, 20000, 1.8),
        ("破邪一喝", "会心一击的伤害大幅提高。", 12, 60000, 1.75),
        ("不动明王", "一段时间内僧兵的所有攻击都成为会心一击。", 22, 300000, 1.8),
        ("千里眼", "看穿敌阵，会心一击的概率提高。", 32, 1500000, 1.7),
    ],
}
PRESTIGE_PRICE = 100000


def skill_file(n):
    rows = []
    for k, (name, profile, level, base, growth) in enumerate(SKILLS[n], start=1):
        row = {"name": name, "profile": profile, "filename": "skill_%d_%d.png" % (n, k), "level": level}
        if base is None:
            row.update({str(i): PRESTIGE_PRICE for i in range(1, 21)})
        else:
            row.update(prices(base, growth))
        rows.append(row)
    return rows


# --- artifacts ------------------------------------------------------------
STEPS_ATTACK = [10, 20, 30, 45, 60, 80, 100, 130, 160, 200]
STEPS_SMALL = [5, 10, 15, 20, 25, 30, 40, 50, 60, 75]
STEPS_CHANCE = [0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5]
STEPS_CRITDMG = [10, 20, 30, 40, 50, 65, 80, 100, 120, 150]
STEPS_DROP = [2, 4, 6, 8, 10, 12, 14, 16, 18, 20]
# Collector's pieces show their level as their grade: no rule reads them.
STEPS_FAME = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]

ARTIFACTS = [
    (1, "赤鬼的大太刀", "武士的攻击力 +%.0f%%", STEPS_ATTACK),
    (2, "河童的水镜", "忍者的攻击力 +%.0f%%", STEPS_ATTACK),
    (3, "天狗的羽扇", "僧兵的攻击力 +%.0f%%", STEPS_ATTACK),
    (4, "铁斋的军配", "忍者分身的攻击力 +%.0f%%", STEPS_ATTACK),
    (5, "冰华的发簪", "雪女遗下的名品，收藏品级 %.0f（没有战斗效果）", STEPS_FAME),
    (6, "土蜘蛛的丝卷", "古洞深处的名品，收藏品级 %.0f（没有战斗效果）", STEPS_FAME),
    (7, "修罗的赤甲", "全员的攻击力 +%.0f%%", STEPS_SMALL),
    (8, "魔王的黑印", "武士分身的攻击力 +%.0f%%", STEPS_ATTACK),
    (9, "鬼火提灯", "武士的攻击力 +%.0f%%", STEPS_SMALL),
    (10, "猫又的铃铛", "忍者的会心率 +%.1f%%", STEPS_CHANCE),
    (11, "女郎蜘蛛的毒针", "武士的会心倍率 +%.0f%%（四舍五入为整数倍）", STEPS_CRITDMG),
    (12, "一反木绵的头巾", "武士的会心率 +%.1f%%", STEPS_CHANCE),
    (13, "轮入道的车轮", "忍者的会心倍率 +%.0f%%（四舍五入为整数倍）", STEPS_CRITDMG),
    (14, "文福的茶釜", "僧兵的会心率 +%.1f%%", STEPS_CHANCE),
    (15, "大蛤蟆的油壶", "僧兵的会心倍率 +%.0f%%（四舍五入为整数倍）", STEPS_CRITDMG),
    (16, "骸骨武者的断刀", "全员的会心倍率 +%.0f%%（四舍五入为整数倍）", STEPS_SMALL),
    (17, "玉藻的狐玉", "全员的会心率 +%.1f%%", STEPS_CHANCE),
    (18, "牛鬼的角", "全员的攻击力 +%.0f%%", STEPS_SMALL),
    (19, "风神的风袋", "BOSS掉落宝物与道具箱开出BOSS券的概率 +%.0f%%", STEPS_DROP),
    (20, "雷神的太鼓", "飞来的首级与BOSS奖励的首级 +%.0f%%（四舍五入为整数）", STEPS_SMALL),
    (21, "八岐大蛇的草薙剑", "斩断大蛇的神剑，收藏品级 %.0f（没有战斗效果）", STEPS_FAME),
]


def item_file():
    rows = []
    for aid, name, kouka, steps in ARTIFACTS:
        row = {"id": aid, "name": name, "filename": "artifact_%02d.png" % aid, "kouka": kouka}
        row.update({"lv%d" % (i + 1): v for i, v in enumerate(steps)})
        rows.append(row)
    return rows


# --- bosses ---------------------------------------------------------------
# A boss's artifact is the one with its id, so every stage boss has the id of
# an artifact that some rule reads (tests/game/rules/ShippedDataTest checks
# it). The item box draws its tickets from ids 9 to 20 only, so bosses 5 and 6,
# whose artifacts are collector's pieces, stand outside the draw: they are
# fought with the tickets a promo code gives.
STAGE_BOSSES = [
    # stage, id, name, subtitle, hp, gold, ticket price
    (1, 1, "野武士头领 赤鬼丸", "盘踞山道的野武士", 400, 300, 100),
    (2, 2, "河童大王", "沼泽深处的水妖之主", 30000, 20000, 3000),
    # The stage-3 boss holds a first run for a few sessions; the heads of a
    # prestige buy past him at once, so the second run gains those sessions.
    (3, 3, "大天狗 鞍马坊", "鞍马山上俯瞰乱世的妖僧", 10000000, 200000, 40000),
    (4, 4, "猛将 黑田铁斋", "以一当千的铁壁军师", 50000000, 2500000, 500000),
    (5, 14, "狸大将 文福", "变化多端的狸猫之王", 1200000000, 30000000, 4000000),
    (6, 17, "九尾狐 玉藻", "倾国倾城的九尾妖狐", 8000000000, 150000000, 20000000),
    (7, 7, "鬼武者 修罗院", "身披赤甲、不死不灭的鬼将", 40000000000, 1000000000, 80000000),
    (8, 8, "第六天魔王 黑焰", "点燃乱世战火的魔王", 120000000000, 5000000000, 400000000),
]
RANDOM_BOSSES = [
    # id, name, subtitle, hp, gold, weights per stage 1..9
    (5, "雪女 冰华", "在暴风雪中吸走魂魄的妖女", 300000000, 10000000, [0] * 9),
    (6, "土蜘蛛", "潜伏在古洞中的巨大妖蛛", 25000000000, 500000000, [0] * 9),
    (9, "提灯小僧", "提着鬼火灯笼的小妖怪", 2000, 1500, [100, 50, 0, 0, 0, 0, 0, 0, 0]),
    (10, "化猫 三毛", "活了百年的猫又", 15000, 10000, [0, 50, 40, 0, 0, 0, 0, 0, 0]),
    (11, "女郎蜘蛛", "在月夜里织网的妖女", 500000, 80000, [0, 0, 35, 40, 0, 0, 0, 0, 0]),
    (12, "一反木绵", "在夜空中飘荡的白布妖", 2000000, 200000, [0, 0, 25, 35, 0, 0, 0, 0, 0]),
    (13, "轮入道", "燃烧着火焰的妖车", 20000000, 1500000, [0, 0, 0, 25, 50, 0, 0, 0, 0]),
    (15, "大蛤蟆", "吐出毒雾的巨大蛤蟆", 800000000, 20000000, [0, 0, 0, 0, 50, 50, 0, 0, 0]),
    (16, "骸骨武者", "战死沙场后仍在徘徊的亡灵武士", 4000000000, 80000000, [0, 0, 0, 0, 0, 50, 100, 0, 0]),
    (18, "牛鬼", "出没于海岸的牛头鬼", 80000000000, 2000000000, [0, 0, 0, 0, 0, 0, 0, 100, 40]),
    (19, "风神", "掀起狂风的天界之神", 500000000000, 20000000000, [0, 0, 0, 0, 0, 0, 0, 0, 35]),
    (20, "雷神", "擂响雷鼓的天界之神", 1000000000000, 40000000000, [0, 0, 0, 0, 0, 0, 0, 0, 25]),
]
SPECIAL_BOSS = (21, "幻之金翅鸟", "乘着金色羽翼的神鸟")
LAST_BOSS = (22, "八岐大蛇", "吞噬天下的八首大蛇", 1500000000000, 200000000000, 2000000000)
FIRST_DRAWN, LAST_DRAWN = 9, 20


def boss_record(bid, name, sub, hp, gold, stage, price, weights):
    row = {"id": bid, "name": name, "namesub": sub, "filename": "boss_%02d.png" % bid,
           "icon": "boss_icon_%02d.png" % bid, "hp": hp, "gold": gold, "stage": stage,
           "ticketprice": price}
    row.update({str(s + 1): w for s, w in enumerate(weights)})
    return row


def boss_file():
    rows = []
    for stage, bid, name, sub, hp, gold, price in STAGE_BOSSES:
        rows.append(boss_record(bid, name, sub, hp, gold, stage, price, [0] * 9))
    for bid, name, sub, hp, gold, weights in RANDOM_BOSSES:
        rows.append(boss_record(bid, name, sub, hp, gold, 0, 0, weights))
    bid, name, sub = SPECIAL_BOSS
    rows.append(boss_record(bid, name, sub, 0, 0, 0, 0, [0] * 9))
    bid, name, sub, hp, gold, price = LAST_BOSS
    rows.append(boss_record(bid, name, sub, hp, gold, 9, price, [0] * 9))
    # The file in id order, as the boss list and the look-ups read it.
    return sorted(rows, key=lambda row: row["id"])


def main():
    os.makedirs(OUT, exist_ok=True)
    for n in (1, 2, 3):
        write("player%d_params.json" % n, fighter_levels(n))
        write("player%d_skils.json" % n, skill_file(n))
    write("players.json", [{"kin": HIRE[n]} for n in (1, 2, 3)])
    write("item.json", item_file())
    write("boss.json", boss_file())
    for s in range(9):
        total = sum(w[s] for bid, *_, w in RANDOM_BOSSES if FIRST_DRAWN <= bid <= LAST_DRAWN)
        assert 0 < total <= 100, "stage %d weights add up to %d" % (s + 1, total)
    for bid, *_, w in RANDOM_BOSSES:
        assert FIRST_DRAWN <= bid <= LAST_DRAWN or not any(w), "boss %d is never drawn" % bid


if __name__ == "__main__":
    main()
