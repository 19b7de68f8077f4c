#!/usr/bin/env python3
"""Writes the sample design tables to res/config/<table>.json.

Fixed rows are written out as data; the bulky rows (levels, equipment lines,
stages, floors, skills, generals, names) come from a few parameters. The
output is committed; run again after changing this file:

    python3 tools/tablegen/tablegen.py [output folder]
"""

import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TABLES = {}


def table(name):
    return TABLES.setdefault(name, {})


def put(name, key, row):
    table(name)[str(key)] = row


def slots(prefix_item, prefix_num, entries, count):
    """Numbered reward fields: entries [(item, num)] padded with zeros."""
    row = {}
    for i in range(1, count + 1):
        item, num = entries[i - 1] if i <= len(entries) else (0, 0)
        row[f"{prefix_item}{i}"] = item
        row[f"{prefix_num}{i}"] = num
    return row


CN_DIGITS = "零一二三四五六七八九十"


def cn_number(n):
    if n <= 10:
        return CN_DIGITS[n]
    if n < 20:
        return "十" + CN_DIGITS[n - 10]
    tens, ones = divmod(n, 10)
    return CN_DIGITS[tens] + "十" + (CN_DIGITS[ones] if ones else "")


TRACE_GREEN = "<font color=0,114,54>获取途径：</font>"


def trace(text):
    return TRACE_GREEN + text


# ---------------------------------------------------------------- attributes

ATTRS = [
    (1, "力量", "力量", 1, 0), (2, "敏捷", "敏捷", 1, 0), (3, "智力", "智力", 1, 0),
    (4, "耐力", "耐力", 1, 0), (5, "护甲", "护甲", 1, 0), (6, "法抗", "法术抗性", 1, 0),
    (7, "命中", "命中", 1, 0), (8, "闪避", "闪避", 1, 0), (9, "韧性", "韧性", 1, 0),
    (10, "最小伤害", "最小伤害", 1, 0), (11, "最大伤害", "最大伤害", 1, 0), (12, "暴击", "暴击", 1, 0),
    (13, "暴击伤害", "暴击伤害", 2, 700), (14, "伤害", "伤害值", 2, 400), (15, "首领伤害", "对首领伤害", 2, 0),
    (16, "无视护甲", "无视敌人护甲", 2, 300), (17, "攻击吸血", "攻击吸血", 2, 300),
    (18, "晕眩概率", "概率造成晕眩", 2, 0), (19, "虚弱概率", "概率造成虚弱", 2, 0),
    (20, "生命回复", "普通攻击回血", 1, 0), (21, "不良状态抵抗", "抵消不良状态概率", 2, 200),
    (22, "伤害减免", "伤害减免", 2, 0), (23, "首领免伤", "减免首领伤害", 2, 0),
    (24, "反伤", "对攻击者造成伤害", 2, 300), (25, "生命回复", "每回合生命回复", 2, 20),
    (26, "生命", "生命值", 1, 0), (27, "法力", "法力值", 1, 0), (28, "战斗经验", "击败怪物获得经验", 2, 500),
    (29, "金币掉落", "怪物铜钱掉落", 2, 1000), (30, "高级装备掉率", "获得稀有装备概率", 2, 1000),
    (31, "物抗", "物理抗性", 1, 0), (32, "回蓝", "每回合法力回复", 1, 0), (33, "物抗", "物理抗性值", 2, 800),
    (34, "法抗", "法术抗性值", 2, 800), (35, "命中", "命中值", 2, 800), (36, "闪避", "闪避值", 2, 800),
    (37, "韧性", "韧性值", 2, 800), (38, "暴击", "暴击值", 2, 800), (39, "生命", "生命值", 2, 500),
    (40, "法力", "法力值", 2, 0), (41, "力量", "力量", 2, 0), (42, "敏捷", "敏捷", 2, 0),
    (43, "智力", "智力", 2, 0), (44, "耐力", "耐力", 2, 0), (45, "套装", "套装", 1, 0),
    (46, "物穿", "物抗穿透等级", 1, 8), (47, "法穿", "法抗穿透等级", 1, 8), (48, "护甲", "护甲值", 2, 800),
    (49, "护穿", "护甲穿透等级", 1, 8), (50, "技能减益效果", "技能附带负面效果", 2, 0),
]


def attribute_tables():
    for nid, short, long_, ntype, nvalue in ATTRS:
        put("cfg_name", nid, {"nid": nid, "name": short, "ntype": ntype, "nvalue": nvalue})
        put("cfg_proname", nid, {"nid": nid, "name": long_, "ntype": ntype, "nvalue": nvalue})
    # Attribute ranges by level band: groups 1 to 4 (the four base attributes).
    bands = [(1, 4, 1, 5), (4, 10, 5, 15)]
    ranges = [15, 29, 46, 67, 92, 120, 152, 187, 226, 269, 315, 365, 418, 475, 536, 600]
    lv = 10
    for i in range(len(ranges) - 1):
        bands.append((lv, lv + 6, ranges[i], ranges[i + 1]))
        lv += 6
    pid = 1
    for gid in range(1, 5):
        for lo, hi, vmin, vmax in bands:
            put("cfg_p", pid, {"pid": pid, "gid": gid, "lv": lo, "maxlv": hi, "p1": gid, "p1min": vmin,
                               "p1max": vmax, "p2": 0, "p2min": 0, "p2max": 0})
            pid += 1


# ---------------------------------------------------------------- items

ITEM_FIELDS = ("itemid", "name", "desc", "tips", "trace", "picindex", "quality", "type")


def item(iid, name, desc, quality, type_, picindex=None, tips=None, trace_text=None):
    put("cfg_item", iid, {
        "itemid": iid, "name": name, "desc": desc,
        "tips": desc if tips is None else tips,
        "trace": trace(trace_text) if trace_text else 0,
        "picindex": f"icon_item_{iid}" if picindex is None else picindex,
        "quality": quality, "type": type_,
    })


GEM_COLOURS = {1: ("红", "力量"), 2: ("绿", "敏捷"), 3: ("蓝", "智力"), 4: ("黄", "耐力")}
GEM_LEVELS = [  # coin, count, luck, maxluck, value colours 1-3, value colour 4
    (2000, 2, 10, 10, 2, 1), (5000, 2, 20, 20, 3, 2), (10000, 2, 40, 40, 5, 3), (15000, 2, 100, 100, 8, 5),
    (20000, 2, 150, 150, 12, 8), (30000, 2, 20, 100, 18, 12), (50000, 2, 40, 200, 26, 17),
    (70000, 2, 60, 300, 36, 24), (100000, 2, 80, 400, 50, 33), (0, 0, 0, 0, 65, 43),
]

RUNE_NAMES = {
    1: ["英勇", "狂怒", "破甲", "旋风", "战吼", "盾击", "裂地", "嗜血", "不屈", "斩杀"],
    2: ["穿云", "连珠", "毒矢", "散射", "鹰眼", "疾风", "追魂", "爆裂", "迅捷", "箭雨"],
    3: ["火球", "冰霜", "雷击", "治愈", "冥想", "法盾", "陨石", "封印", "灵能", "天火"],
}
LEVEL_WORDS = ["初级", "中级", "高级", "精良", "完美"]


def item_tables():
    fixed = [
        (1, "铜钱", "游戏中最常用的货币", "icon_tongqian_BIG", 1, 1, "挂机、出售装备、领地铸币厂"),
        (2, "元宝", "珍贵的货币，可购买稀有道具", "icon_yuanbao_BIG", 5, 1, "充值、完成任务与活动"),
        (3, "强化符", "强化装备时使用，提高成功率", "icon_item_3", 4, 2, "商城购买、活动奖励"),
        (4, "神器碎片", "集齐10个可合成一件传说神器", "icon_item_4", 5, 2, "世界BOSS、活动奖励"),
        (5, "经验值", "主公经验", "icon_exp", 1, 1, None),
        (6, "装备", "装备", 0, 1, 1, None),
        (7, "荣誉", "竞技场中获得，可在荣誉商店兑换道具", "icon_rongyuzhi", 1, 1, None),
        (8, "声望", "斗神塔中获得，可在铁匠铺打造神器", "icon_shengwang", 1, 1, None),
    ]
    for iid, name, desc, pic, q, t, tr in fixed:
        item(iid, name, desc, q, t, picindex=pic, trace_text=tr)
    put("cfg_item", 9, {"itemid": 9, "name": "武将", "desc": "武将", "tips": 0, "trace": 0,
                        "picindex": "icon_zhengzhan_bingli", "quality": 0, "type": 0})
    item(11, "行军令", "使用后增加5点行动力", 2, 2, trace_text="商城购买、日常任务")
    item(12, "宝石袋", "打开后随机获得一颗宝石", 2, 2, trace_text="荣誉商店兑换")
    item(13, "高级宝石袋", "打开后随机获得一颗高级宝石", 3, 2, trace_text="荣誉商店兑换、活动奖励")
    item(14, "十级礼盒", "主公达到10级可打开，获得丰厚奖励", 3, 2, trace_text="主公升级奖励")
    for i, (metal, box_q) in enumerate([("铜", 2), ("银", 3), ("金", 4)]):
        item(21 + i, f"{metal}钥匙", f"用于打开{metal}宝箱", box_q, 2, trace_text="商城购买")
        item(31 + i, f"{metal}宝箱", f"需要{metal}钥匙才能打开，可获得随机道具", box_q, 2,
             trace_text="挂机掉落、首领掉落")
    for i, word in enumerate(["二", "三", "四"]):
        item(41 + i, f"打孔锤·{word}", f"为装备开启第{word}个宝石孔", 3 + i // 2, 2, trace_text="公会商店兑换")
    for iid, beast in [(96, "青龙"), (97, "白虎"), (98, "朱雀"), (99, "玄武")]:
        item(iid, f"{beast}碎片", f"用于升级神兽{beast}", 4, 2, trace_text="神兽祈福")
    item(100, "熔炼值", "熔炼装备获得，用于打造装备", 3, 1, picindex="icon_item_100")
    for colour in range(1, 5):
        cname, aname = GEM_COLOURS[colour]
        for lv in range(1, 11):
            gid = colour * 100 + lv
            q = min(5, 1 + (lv - 1) // 2)
            item(gid, f"{cn_number(lv)}级{cname}宝石", f"镶嵌后增加{aname}", q, 3, trace_text="宝石袋、宝石合成")
    for i, grade in enumerate(["一星", "二星", "三星", "四星", "五星"]):
        item(501 + i, f"{grade}将魂书", "用于提升武将星级", 1 + i, 4, trace_text="武将商店、合成")
    for i, grade in enumerate(["白色", "绿色", "蓝色", "紫色", "橙色", "红色"]):
        item(506 + i, f"{grade}进阶石", f"进阶{grade}品质装备所需材料", min(5, i + 1), 5, trace_text="熔炼、合成")
    item(512, "魂晶", "领地熔魂炉产出，可用于多种培养", 3, 2, trace_text="领地熔魂炉、掠夺")
    for iid, name, exp, q in [(513, "初级经验书", 1000, 2), (514, "中级经验书", 5000, 3), (515, "高级经验书", 30000, 4)]:
        item(iid, name, f"使用后武将获得{exp}点经验", q, 2, trace_text="挂机掉落、商城购买")
    item(601, "附魔石", "附魔装备时使用", 3, 2, trace_text="熔炼、活动")
    for iid, name, q in [(602, "伤害药剂", 3), (603, "生命药剂", 3), (604, "防御药剂", 3)]:
        item(iid, name, "使用后30分钟内提升属性", q, 2, trace_text="公会商店兑换")
    item(605, "美酒", "酒馆招募武将时使用", 3, 2, trace_text="日常任务、活动奖励")
    item(606, "转生符", "合成时消耗的符咒", 3, 2, trace_text="商城购买")
    for iid, name, q in [(608, "高级附魔石", 4), (609, "稀有附魔石", 4), (610, "传说附魔石", 5)]:
        item(iid, name, "附魔装备时使用", q, 2, trace_text="熔炼、活动")
    for r in range(1, 5):
        item(18000 + r, f"{['绿', '蓝', '紫', '橙'][r - 1]}色将魂石", "提升武将品质所需材料", r + 1, 2,
             trace_text="精英副本、合成")
    item(18006, "红色将魂石", "提升武将品质所需的珍贵材料", 5, 2, trace_text="试练掉落")
    item(20001, "装备自选箱", "打开后可从三种奖励中任选一种", 4, 10, trace_text="活动奖励")
    item(20002, "粮草自选箱", "打开后可获得大量粮草", 3, 10, trace_text="活动奖励")
    item(20003, "高级自选箱", "打开后可从三种奖励中任选一种", 4, 10, trace_text="活动奖励")
    item(20004, "元宵福袋", "打开后随机获得道具", 3, 6, trace_text="节日活动")
    for iid, name in [(20005, "公会福袋"), (20006, "公会银福袋"), (20007, "公会金福袋")]:
        item(iid, name, "打开后随机获得道具", 3, 6, trace_text="公会捐献")
    item(20011, "累充福袋", "打开后随机获得道具", 4, 6, trace_text="累计充值活动")
    item(3000, "钱袋", "出售后获得1000铜钱", 2, 70, trace_text="挂机掉落")
    for iid, name in [(30001, "绿色装备箱"), (30002, "蓝色装备箱"), (30003, "紫色装备箱"), (30004, "橙色装备箱")]:
        item(iid, name, "打开后获得一件随机装备", 2 + iid - 30001, 6, trace_text="活动奖励")
    item(30005, "福券", "节日兑换活动中使用的兑换券", 3, 2, trace_text="节日活动")
    item(30006, "转盘券", "幸运转盘抽奖时使用", 3, 2, trace_text="节日活动")
    for iid, name in [(40001, "铜质宝物"), (40002, "银质宝物"), (40003, "金质宝物"), (40004, "玉质宝物")]:
        item(iid, name, "可在活动中兑换奖励", 2 + iid - 40001, 2, trace_text="活动奖励")
    item(80005, "粮草", "挂机与挑战时消耗", 1, 1, picindex=0, trace_text="领地粮仓、购买粮草")
    item(80006, "精铁", "升级军营和领地建筑所需", 2, 2, trace_text="挂机掉落")
    item(80007, "奖杯", "掠夺胜利获得，累计奖杯提升军衔", 3, 1, picindex="icon_cup_02", trace_text="掠夺")
    for iid in range(80001, 80005):
        item(iid, f"{['麦种', '稻种', '豆种', '桑种'][iid - 80001]}", "农田产出的作物", 1, 2)
    item(100001, "VIP体验卡", "使用后成为VIP1", 5, 2, trace_text="活动奖励")
    item(110001, "VIP月卡", "使用后获得月卡特权", 5, 2, trace_text="充值")
    # Runes: 20000 + job x 1000 + rune x 10 + level.
    for job in range(1, 4):
        for rune in range(1, 11):
            for lv in range(1, 6):
                rid = 20000 + job * 1000 + rune * 10 + lv
                item(rid, f"{RUNE_NAMES[job][rune - 1]}符文（{LEVEL_WORDS[lv - 1]}）", "镶嵌于技能，提升技能效果",
                     lv, 7, trace_text="符文抽取、符文兑换")
                put("cfg_fuwen", rid, {"fuwenID": rid,
                                       "fuwenname": f"{RUNE_NAMES[job][rune - 1]}符文\n{LEVEL_WORDS[lv - 1]}"})

    # Compositions, given in full.
    compose = [(18001, 1, 1000), (18002, 1, 2000), (18003, 2, 3000), (506, 1, 1000), (507, 1, 2000),
               (508, 2, 3000), (509, 2, 5000), (501, 1, 1000), (502, 1, 2000), (503, 2, 3000), (504, 2, 5000)]
    for n, (src, fu, coin) in enumerate(compose, start=1):
        put("cfg_compose", src, {"fragment": src, "getitem": src + 1, "neednum": 5, "fuid": 606,
                                 "needfu": fu, "needcoin": coin, "id": n})

    def package(pid, type_, entries):
        row = {"id": pid, "type": type_}
        for i in range(1, 21):
            it, num, rate = entries[i - 1] if i <= len(entries) else (0, 0, 0)
            row[f"item{i}"], row[f"num{i}"], row[f"rate{i}"] = it, num, rate
        put("cfg_package", pid, row)

    package(20001, 1, [(40003, 1, 100), (30001, 1, 1000), (30002, 1, 1400), (33, 1, 2000), (11, 1, 500),
                       (41, 1, 3000), (42, 1, 1500), (43, 1, 500)])
    package(20002, 2, [(80005, 2500, 0)])
    package(20003, 1, [(30003, 1, 1000), (30004, 1, 1400), (33, 1, 2000), (11, 1, 500), (41, 1, 3100),
                       (42, 1, 1500), (43, 1, 500)])

    def randombox(bid, entries):
        row = {"id": bid, "type": 1}
        for i in range(1, 11):
            it, num, rate = entries[i - 1] if i <= len(entries) else (0, 0, 0)
            row[f"item{i}"], row[f"num{i}"], row[f"rate{i}"] = it, num, rate
        put("cfg_randombox", bid, row)

    randombox(1001, [(6, 1125, 333), (6, 1225, 333), (6, 1325, 334), (6, 1133, 33), (6, 1233, 33),
                     (6, 1333, 34), (507, 2, 4000), (508, 1, 2900), (601, 1, 2000)])
    randombox(1002, [(6, 3025, 2000), (6, 5025, 2000), (6, 6025, 2000), (507, 2, 2000), (508, 1, 1500),
                     (601, 1, 500)])

    def random_row(rid, entries):
        row = {"randomid": rid}
        for i in range(1, 21):
            if i <= len(entries):
                (it, num), rate = entries[i - 1]
                row[f"item{i}"], row[f"rate{i}"] = f"{it},{num}", rate if i % 2 else str(rate)
            else:
                row[f"item{i}"], row[f"rate{i}"] = "0", 0
        row.update({"randum": 1, "name": 0, "boxrate1": "0", "boxrate2": "0", "boxrate3": "0",
                    "sdrop1": "0", "sdrop2": "0", "sdrop3": "0"})
        put("cfg_random", rid, row)

    random_row(40001, [((513, 1), 500), ((21, 1), 250), ((22, 1), 150), ((23, 1), 50), ((506, 1), 500),
                       ((507, 1), 250), ((508, 1), 125)])
    for rid, stage in [(40002, 9), (40003, 17)]:
        pieces = [((6, line * 100 + stage), 150) for line in (11, 12, 13, 30, 50, 60, 70, 80, 100, 120, 130)]
        random_row(rid, pieces + [((513, 1), 500), ((21, 1), 150), ((22, 1), 50)])

    # Rune exchange, single and ten draws.
    n = 1
    for job in range(1, 4):
        for rune in range(1, 11):
            for lv in range(1, 6):
                rid = 20000 + job * 1000 + rune * 10 + lv
                put("cfg_duihuan", n, {"fuwenID": n, "runeid": rid,
                                       "runename": table("cfg_item")[str(rid)]["name"], "job": job, "level": lv,
                                       "neednum": [0, 50, 200, 750, 2500][lv - 1]})
                n += 1
    n = 1
    for job in range(1, 4):
        for rune in range(1, 5):
            for lv, rate in [(2, 456), (3, 227), (4, 151)]:
                rid = 20000 + job * 1000 + rune * 10 + lv
                put("cfg_danchou", n, {"id": n, "runeid": rid, "runename": table("cfg_item")[str(rid)]["name"],
                                       "rate": rate if n % 5 else rate - 1, "count": 1})
                n += 1
    n = 1
    for job in range(1, 4):
        for rune, rate in zip(range(1, 5), (4000, 3000, 2000, 1000)):
            rid = 20000 + job * 1000 + rune * 10 + 3
            put("cfg_shilianchou", n, {"id": n, "runeid": rid, "runename": table("cfg_item")[str(rid)]["name"],
                                       "runejob": job, "rate": rate, "count": 1})
            n += 1


# ---------------------------------------------------------------- equipment

STAGES = 40
STAGE_WORDS = ["新兵", "试练", "黎明", "曙光", "信仰", "青铜", "赤铁", "寒铁", "精钢", "玄铁",
               "秘银", "烈焰", "寒冰", "雷霆", "飓风", "大地", "星辰", "月影", "日耀", "苍穹",
               "龙鳞", "凤羽", "麒麟", "白虎", "玄武", "朱雀", "青龙", "饕餮", "混沌", "鸿蒙",
               "破军", "贪狼", "七杀", "天罡", "地煞", "太极", "无极", "轩辕", "盘古", "神威"]
# line: (slot etype, job, noun, p1, p2)
LINES = {
    11: (1, 1, "剑", 10, 11), 12: (1, 2, "弓", 10, 11), 13: (1, 3, "杖", 10, 11),
    21: (2, 1, "盾", 1, 0), 22: (2, 2, "箭袋", 2, 0), 23: (2, 3, "法球", 3, 0),
    30: (3, 0, "头盔", 26, 0), 50: (5, 0, "铠甲", 5, 0), 60: (6, 0, "腰带", 4, 0),
    70: (7, 0, "护腿", 6, 0), 80: (8, 0, "战靴", 8, 0), 100: (10, 0, "护手", 7, 0),
    120: (12, 0, "项链", 27, 0), 130: (14, 0, "戒指", 12, 0),
}


def equip_star(stage):
    return min(4, (stage - 1) // 8)


def equipment_tables():
    carried = ("evoleid", "evolcoin", "exprate", "frag", "gid", "gid2", "ismain", "pcount", "upcoin", "upp1", "upp2")
    for line, (etype, ejob, noun, p1, p2) in LINES.items():
        for stage in range(1, STAGES + 1):
            eid = line * 100 + stage
            star = equip_star(stage)
            weapon = etype == 1
            base = 2 * stage + 1 if weapon else 3 * stage + 2 + star * 4
            row = {
                "eid": eid, "ename": f"{STAGE_WORDS[stage - 1]}之{noun}", "etype": etype, "ejob": ejob,
                "stage": stage, "star": star, "lv": 2 * stage - 1, "picindex": eid,
                "p1": p1, "p1min": base, "p1max": base, "enhance1": 3 if weapon else 2 + star,
                "p2": p2, "p2min": base + 1 if p2 else 0, "p2max": base + 1 if p2 else 0,
                "enhance2": 3 if p2 else 0, "uplv": 0, "elv": 0, "pstr": 0,
            }
            row.update({k: 0 for k in carried})
            put("cfg_equip", eid, row)
    # The third piece of the supreme discount bag: a second ring.
    ring = dict(table("cfg_equip")["13005"], eid=14005, ename="信仰之指环", picindex=14005)
    put("cfg_equip", 14005, ring)

    for colour in range(1, 5):
        cname, _ = GEM_COLOURS[colour]
        for lv, (coin, count, luck, maxluck, v13, v4) in enumerate(GEM_LEVELS, start=1):
            gid = colour * 100 + lv
            put("cfg_gem", gid, {"itemid": gid, "name": f"{cn_number(lv)}级{cname}宝石", "type": colour,
                                 "value": v4 if colour == 4 else v13, "needid": gid if lv < 10 else 0,
                                 "count": count, "coin": coin, "maxluck": maxluck, "luck": luck})

    fumo = [("力量", 1, 2, 60), ("敏捷", 2, 2, 60), ("智力", 3, 2, 60), ("耐力", 4, 1, 36), ("护甲", 5, 1, 30),
            ("命中", 7, 3, 90), ("韧性", 9, 2, 50), ("法力", 27, 4, 120), ("物抗", 31, 1, 30), ("法抗", 6, 1, 30),
            ("回蓝", 32, 0, 10), ("物穿", 46, 2, 70), ("法穿", 47, 2, 70), ("护穿", 49, 2, 70)]
    for n, (name, type_, s0, s10) in enumerate(fumo, start=1):
        row = {"id": n, "name": name, "type": type_}
        for s in range(11):
            row[f"star{s}"] = s0 + (s10 - s0) * s // 10
        put("cfg_fumo", n, row)

    coins = [10000, 20000, 30000, 40000, 50000, 120000, 140000, 160000, 180000, 200000,
             430000, 460000, 490000, 520000, 550000, 1140000, 1180000, 1220000, 1260000, 1300000]
    needlv = [10] * 4 + [20] * 5 + [30] * 5 + [40] * 5 + [50]
    a1 = [50, 60, 80, 110, 150, 200, 220, 260, 320, 400, 500, 530, 590, 680, 800, 950, 990, 1070, 1190, 1350]
    special = {1: (16, [500, 1000, 1500, 2000]), 2: (18, [200, 400, 600, 800]),
               3: (21, [500, 1000, 1500, 2000]), 4: (50, [200, 500, 800, 1100])}
    for beast in range(1, 5):
        for lv in range(1, 21):
            if beast == 1:
                entries = [(10, a1[lv - 1]), (11, 2 * a1[lv - 1])]
            elif beast == 2:
                entries = [(5, 20 + 15 * (lv - 1))]
            elif beast == 3:
                entries = [(8, 100), (6, 100 * lv)]
            else:
                entries = [(26, 200 * lv)]
            if lv >= 5:
                sid, values = special[beast]
                entries.append((sid, values[lv // 5 - 1]))
            key = (beast - 1) * 20 + lv
            put("cfg_soul", key, {"lv": key, "type": beast, "needlv": needlv[lv - 1], "soulcnt": coins[lv - 1] // 100,
                                  "coin": coins[lv - 1], "ep": ",".join(f"{a}|{v}" for a, v in entries)})

    cost0 = [11, 12, 14, 16, 18, 20, 22, 24, 27, 30]
    for lv in range(11, 61):
        cost0.append(30 + round((430 - 30) * (lv - 10) / 50))
    for lv in range(1, 61):
        c = cost0[lv - 1]
        put("cfg_upcost", lv, {"elv": lv, "cost0": c, "cost1": 2 * c, "cost2": 4 * c, "cost3": 7 * c, "cost4": 10 * c})

    rates = [10000, 10000, 10000, 9400, 8800, 8200, 7200, 6200, 5200, 4430, 3360, 2830, 2030, 1690, 1306]
    for old in range(30):
        gain = [1, 2, 3, 5, 7] if old == 0 else [round(a * (1 + 204 * old / 20)) for a in (1, 2, 3, 5, 7)]
        if old == 20:
            gain = [205, 410, 615, 1025, 1435]
        row = {"oldlv": old, "newlv": old + 1, "uprate": rates[old] if old < len(rates) else 1000}
        row.update({f"add{q}": gain[q] for q in range(5)})
        put("cfg_uprate", old, row)

    lo = 0
    for lv in range(1, 61):
        width = 2 if lv <= 2 else round(2 + (lv - 2) * 2.42) if lv <= 43 else round(100 * 1.1 ** (lv - 43))
        hi = lo + width
        if lv == 43:
            hi = 2096
        put("cfg_equipexp", lv, {"lv": lv, "minexp": lo, "maxexp": hi})
        lo = hi


# ---------------------------------------------------------------- generals, skills, bonds

GENERALS = [
    # id, name, country, gender, job, rare
    (1, "吕布", 4, 1, 1, 4), (2, "貂蝉", 4, 2, 3, 4), (3, "关羽", 2, 1, 1, 4), (4, "张飞", 2, 1, 1, 3),
    (5, "赵云", 2, 1, 1, 4), (6, "马超", 2, 1, 1, 3), (7, "黄忠", 2, 1, 2, 3), (8, "诸葛亮", 2, 1, 3, 4),
    (9, "刘备", 2, 1, 3, 3), (10, "曹操", 1, 1, 3, 4), (11, "典韦", 1, 1, 1, 3), (12, "许褚", 1, 1, 1, 3),
    (13, "夏侯惇", 1, 1, 1, 3), (14, "夏侯渊", 1, 1, 2, 2), (15, "张辽", 1, 1, 1, 4), (16, "司马懿", 1, 1, 3, 4),
    (17, "郭嘉", 1, 1, 3, 3), (18, "荀彧", 1, 1, 3, 2), (19, "甄姬", 1, 2, 3, 3), (20, "孙权", 3, 1, 2, 3),
    (21, "周瑜", 3, 1, 3, 4), (22, "孙策", 3, 1, 1, 3), (23, "甘宁", 3, 1, 1, 3), (24, "太史慈", 3, 1, 2, 3),
    (25, "陆逊", 3, 1, 3, 3), (26, "吕蒙", 3, 1, 1, 2), (27, "孙尚香", 3, 2, 2, 3), (28, "大乔", 3, 2, 3, 2),
    (29, "小乔", 3, 2, 3, 2), (30, "黄盖", 3, 1, 1, 2), (31, "袁绍", 4, 1, 3, 2), (32, "颜良", 4, 1, 1, 2),
    (33, "文丑", 4, 1, 1, 2), (34, "华雄", 4, 1, 1, 1), (35, "董卓", 4, 1, 1, 2), (36, "张角", 4, 1, 3, 2),
    (37, "华佗", 4, 1, 3, 3), (38, "左慈", 4, 1, 3, 3), (39, "庞德", 1, 1, 1, 2), (40, "徐晃", 1, 1, 1, 2),
    (41, "张郃", 1, 1, 2, 2), (42, "于禁", 1, 1, 1, 1), (43, "乐进", 1, 1, 1, 1), (44, "曹仁", 1, 1, 1, 2),
    (45, "魏延", 2, 1, 1, 2), (46, "姜维", 2, 1, 2, 3), (47, "马岱", 2, 1, 2, 1), (48, "关平", 2, 1, 1, 1),
    (49, "周仓", 2, 1, 1, 1), (50, "廖化", 2, 1, 1, 1), (51, "程普", 3, 1, 1, 1), (52, "韩当", 3, 1, 2, 1),
    (53, "蒋钦", 3, 1, 1, 1), (54, "陈宫", 4, 1, 3, 2), (55, "高顺", 4, 1, 1, 2), (56, "张绣", 4, 1, 1, 1),
    (57, "公孙瓒", 4, 1, 2, 2), (58, "孟获", 4, 1, 1, 2), (59, "祝融", 4, 2, 2, 2), (60, "蔡文姬", 1, 2, 3, 3),
    (61, "沮授", 4, 1, 3, 2), (62, "田丰", 4, 1, 3, 2), (63, "许攸", 4, 1, 3, 1), (64, "张任", 2, 1, 2, 2),
    (65, "严颜", 2, 1, 1, 2), (66, "法正", 2, 1, 3, 3),
    (105, "徐庶", 2, 1, 3, 2), (129, "卢植", 4, 1, 3, 2), (134, "关银屏", 2, 2, 1, 4),
    (135, "王异", 1, 2, 2, 3), (136, "步练师", 3, 2, 3, 3), (167, "吕玲绮", 4, 2, 1, 4),
]
HIDDEN_GENERALS = {58, 59}
GENERAL_SKILLS = list(range(2001, 2071))
SKILL_WORDS = ["横扫千军", "万箭齐发", "天雷", "狂斩", "烈火燎原", "冰封", "回春", "铁壁", "破军", "落雷",
               "无双", "怒吼", "连环", "突袭", "毒雾", "火箭", "治疗之光", "坚守", "震慑", "神速",
               "奋迅", "雷霆万钧", "陷阵", "鬼谋", "奇袭", "虎啸", "龙吟", "凤舞", "截杀", "神射"]


def general_skills(gid):
    if gid == 1:
        return [2001, 2032, 2016, 2052]
    base = (gid * 7) % 70
    return [GENERAL_SKILLS[(base + k * 17) % 70] for k in range(4)]


def generals_tables():
    ids = [g[0] for g in GENERALS]
    names = {g[0]: g[1] for g in GENERALS}
    # Bonds: general 1 has bonds 1-5, every other general two of its own.
    bonds = {}
    next_bond = 6
    for i, (gid, *_rest) in enumerate(GENERALS):
        if gid == 1:
            own = [1, 2, 3, 4, 5]
            partners = [[3], [2], [10], [15, 55], [35]]
        else:
            own = [next_bond, next_bond + 1]
            next_bond += 2
            partners = [[ids[(i + 1) % len(ids)]], [ids[(i + 3) % len(ids)], ids[(i + 5) % len(ids)]]]
        bonds[gid] = list(zip(own, partners))
    for gid, name, country, gender, job, rare in GENERALS:
        skills = general_skills(gid)
        combine = [b for b, _ in bonds[gid]] + [0] * (6 - len(bonds[gid]))
        d = f"10|0,11|0,1|{20 + rare * 5},2|{12 + rare * 3},3|{12 + rare * 3},4|{15 + rare * 4}"
        if gid == 1:
            d = "10|0,11|0,1|40,2|24,3|24,4|30"
        row = {
            "partnerid": gid, "name": name, "des": f"{name}，{['曹魏', '蜀汉', '东吴', '群雄'][country - 1]}名将，勇冠三军。",
            "picindex": 10000 + gid, "picuse": 10023 if gid == 23 else 10000 + gid,
            "picOffset": "60,-60" if gid == 1 else f"{(gid % 5) * 10 - 20},{-(gid % 4) * 10}",
            "newoffset": "324,556" if gid == 3 else "0", "size": 0 if gid % 3 == 0 else (70 if gid % 2 else 75),
            "visiable": 0 if gid in HIDDEN_GENERALS else 1, "country": country, "gender": gender,
            "mainp": job, "rare": rare,
            "baseAttrD": d, "baseAttrC": d, "baseAttrB": d, "baseAttrA": d, "baseAttrS": d,
            "partnebase": d, "upep": "1|4,2|1,3|1,4|3" if gid == 1 else f"1|{rare + 1},2|{rare},3|{rare},4|{rare + 1}",
            "incAttr1": "1|6,2|2,3|2,4|4", "incAttr2": "1|9,2|4,3|4,4|7", "incAttr3": "1|13,2|6,3|6,4|11",
            "incAttr4": "1|17,2|9,3|9,4|15",
            "upgCoin": "5000,10000,20000,50000", "upgAmount": "20,40,100,200",
            "upgItem": "18001,18002,18003,18004",
            "pSkill1": skills[0], "pSkill2": skills[1], "pSkil3": skills[2], "pSkill4": skills[3],
            "skillM1": "skillm_9501.mp3" if gid == 1 else (0 if gid % 2 else f"skillm_{9500 + gid}.mp3"),
            "skillM2": 0, "skillM3": 0, "skillM4": 0, "skill": 0,
        }
        for k in range(6):
            row[f"combine{k + 1}"] = combine[k]
        put("cfg_partner", gid, row)

        lo_hi = [(0, 1500), (1500, 6000), (6000, 16500), (16500, 34500), (34500, 60000), (60000, 0)]
        bonus = [0, 300, 600, 1000, 1500, 2000]
        for star in range(1, 7):
            key = (gid - 1) * 6 + star
            b = bonus[star - 1]
            put("cfg_partnerlv", key, {
                "id": key, "yongbingID": gid, "xingji": star,
                "zhiciZuixiaoJingyan": lo_hi[star - 1][0], "zhiciZuidaJingyan": lo_hi[star - 1][1],
                "hpJiacheng": f"39|{b}", "mpJiacheng": f"40|{b}", "wufangJiacheng": f"33|{b}",
                "mofangJiacheng": f"34|{b}", "mingzhongJiacheng": f"35|{b}", "baojiJiacheng": f"38|{b}",
                "shanbiJiacheng": f"36|{b}", "renxingJiacheng": f"37|{b}", "zxshjc": f"14|{b}", "zdshjc": f"14|{b}",
            })

        fid = 90000 + gid
        trace1 = 0 if gid in (2, 4) else ("10014" if gid in (6, 60) else
                                          ("80,98,133" if gid == 1 else f"{gid % 9 + 1},{gid % 9 + 10}"))
        put("cfg_fragment", fid, {"id": fid, "Pid": gid, "name": name, "amount": 30, "quality": rare,
                                  "trace1": trace1, "trace2": "当前版本暂未开放，敬请期待",
                                  "trace3": 1 if gid % 2 or gid == 2 else 0, "pCoin": 0})
        item(fid, f"{name}碎片", f"集齐30个可合成武将{name}", rare + 1, 8, picindex=0,
             trace_text="精英副本、武将商店")

    bond_words = ["桃园结义", "倾国倾城", "武圣", "并州铁骑", "凉州悍将", "同袍", "义结金兰", "生死与共",
                  "并肩作战", "肝胆相照", "志同道合", "将门虎子", "君臣相得", "智勇双全", "同仇敌忾"]
    for gid, owned in bonds.items():
        for n, (bid, members) in enumerate(owned):
            pct = 10 + (bid % 5) * 2
            others = "、".join(names[m] for m in members)
            row = {"id": bid, "name": bond_words[bid % len(bond_words)],
                   "desc1": f"与{others}共同上阵时攻击提升<font color=0,114,54>{pct}%</font>",
                   "desc2": f"攻击提升{pct}%",
                   "desc3": f"与{others}共同上阵时攻击提升<span style=\"color:#007236\">{pct}%</span>",
                   "icon": bid % 40 + 1}
            for k in range(5):
                row[f"pId{k + 1}"] = members[k] if k < len(members) else 0
            row.update({"p1": f"14|{pct * 100}", "p2": 0, "p3": 0, "p4": 0})
            put("cfg_combine", bid, row)
    role_bonds = [(997, "神兵天降", "主公全身十件装备均达到4星", "全属性提升5%"),
                  (998, "百炼成钢", "主公全身十件装备均完成进阶", "全属性提升8%"),
                  (999, "名将云集", "三名橙色武将同时上阵", "攻击提升10%"),
                  (1000, "登峰造极", "三名品质4武将同时上阵", "生命提升10%")]
    for bid, name, cond, effect in role_bonds:
        row = {"id": bid, "name": name, "desc1": f"{cond}时<font color=0,114,54>{effect}</font>",
               "desc2": effect, "desc3": f"{cond}时<span style=\"color:#007236\">{effect}</span>",
               "icon": bid - 950}
        row.update({f"pId{k}": 0 for k in range(1, 6)})
        row.update({"p1": "39|500", "p2": 0, "p3": 0, "p4": 0})
        put("cfg_combine", bid, row)

    def skill(sid, name, tips, pic, mp, slv, lv=0, music=0, sjob=0):
        put("cfg_skill", sid, {"sid": sid, "sname": name, "tips": tips, "picindex": pic, "mp": mp, "slv": slv,
                               "lv": lv, "music": music, "sjob": sjob, "stype": 1, "starget": 1, "satk": 100,
                               "sgrow": 0, "sstep": 0, "num": 1, "log": 0, "buffid": 0, "buffrate": 0,
                               "buffstep": 0, "bvalue1": 0, "bvalue2": 0})

    skill(1, "普通攻击", "对单个敌人造成普通伤害", "skill_0", 0, 1)
    skill(11, "普通攻击", "对单个敌人造成物理伤害", "skill_0", 0, 1)
    skill(12, "法术攻击", "对单个敌人造成法术伤害", "skill_12", 20, 1)
    skill(13, "治疗术", "回复单个友军的生命", "skill_13", 30, 1)
    role_words = {1: ["英勇打击", "狂怒咆哮", "破甲斩", "旋风斩", "战争践踏", "盾牌猛击", "裂地击", "嗜血", "不屈意志", "斩杀"],
                  2: ["穿云箭", "连珠箭", "毒箭", "散射", "鹰眼", "疾风步", "追魂箭", "爆裂箭", "迅捷", "箭雨"],
                  3: ["火球术", "冰霜新星", "雷击", "治愈术", "冥想", "法力护盾", "陨石术", "封印术", "灵能爆发", "天火"]}
    job_music = {1: "zs", 2: "gs", 3: "fs"}
    slot_levels = [2, 18, 30, 40, 50, 60, 70, 80, 90, 100]
    for job in range(1, 4):
        for slot in range(1, 11):
            for grade in range(6):
                sid = 20000 + job * 1000 + slot * 10 + grade
                name = role_words[job][slot - 1]
                pic = "skill_2060" if sid == 21010 else f"skill_{2000 + job * 100 + slot * 10}"
                suffix = f"（{LEVEL_WORDS[grade - 1]}）" if grade else ""
                skill(sid, name + suffix,
                      f"对敌人造成<font color=255,0,0>{100 + slot * 20 + grade * 10}%</font>的伤害",
                      pic, 100 + (slot - 1) * 50 if sid != 21020 else 150, slot_levels[slot - 1] + grade * 2,
                      lv=grade, music=f"skill_{job_music[job]}{slot:02d}.mp3", sjob=job)
    for sid in GENERAL_SKILLS:
        w = SKILL_WORDS[(sid - 2001) % len(SKILL_WORDS)]
        skill(sid, w if sid <= 2030 else f"{w}·{'改' if sid <= 2060 else '极'}",
              f"对敌方造成<font color=255,0,0>{120 + (sid % 10) * 15}%</font>的伤害",
              f"skill_{sid}", 80 + (sid % 7) * 20, 1)

    put("cfg_draw", 1, {"id": 1, "name": "美酒招募", "cd": 600, "type": 605, "num": 1, "coin": 2000,
                        "firstgroup": 1, "commongroup": 2, "costgroup": 2, "tengroup": 0})
    put("cfg_draw", 2, {"id": 2, "name": "神将招募", "cd": 172800, "type": 2, "num": 300, "coin": 20000,
                        "firstgroup": 3, "commongroup": 4, "costgroup": 5, "tengroup": 7})
    n = 1
    for group in range(1, 8):
        for gid, name, *_r in GENERALS[(group - 1) * 4:(group - 1) * 4 + 4]:
            put("cfg_group", n, {"group": group, "id": n, "name": name, "num": gid, "probability": 256, "type": 9})
            n += 1
    # The three halos of each of the three legacy generals.
    halo = [("护卫光环", 48, "百分比护甲", 500), ("生命光环", 39, "百分比最大生命值", 1000),
            ("御敌光环", 49, "百分比物理抗性", 1500), ("鹰眼光环", 21, "百分比命中", 1000),
            ("瞬身光环", 23, "百分比闪避", 1000), ("战争光环", 16, "护甲穿透等级", 3000),
            ("荣耀光环", 40, "百分比最大法力值", 1000), ("抗击光环", 20, "百分比法术抗性", 1000),
            ("暴走光环", 14, "百分比伤害", 1000)]
    for n, (hname, attr, word, boost) in enumerate(halo, start=1):
        put("cfg_guanghuan", n, {"guanhuan": hname, "id": n, "kaifangXingji": (3, 6, 10)[(n - 1) % 3],
                                 "shuxingID": attr, "shuxingLeixing": word, "tishengDianshu": boost,
                                 "tongqianXiaohao": (200000, 500000, 1500000)[(n - 1) % 3],
                                 "yongbingID": 10001 + (n - 1) // 3})
    for k, (nm, q) in enumerate([("凡魂", 1), ("灵魂", 2), ("英魂", 3), ("战魂", 4), ("神魂", 5)], start=1):
        put("cfg_jjzs", k, {"themID": k, "themName": nm, "themPinzhi": q, "piccount": k,
                            "kejinjieID": k + 1 if k < 5 else 0, "jinjieXuqiuJinbi": 10000 * k,
                            "jinjieXuqiuZuanshi": 0, "jinjieXuqiuWupinshuliang": 5 * k,
                            "tigongjinjieEXP": 100 * k, "teamMiaoshu": f"{nm}：提升武将星魂等级"})


# ---------------------------------------------------------------- campaign

CHAPTERS = 5
CHAPTER_NAMES = ["下邳鏖兵", "虎牢雄关", "官渡烽烟", "赤壁风云", "汉中争霸"]
BOSSES = ["宋宪", "魏续", "侯成", "曹性", "郝萌", "成廉", "臧霸", "陈宫",
          "华雄", "李傕", "郭汜", "樊稠", "张济", "徐荣", "胡轸", "吕布",
          "颜良", "文丑", "淳于琼", "高览", "张郃", "审配", "逢纪", "袁绍",
          "蔡瑁", "张允", "黄盖", "程普", "韩当", "甘宁", "周泰", "周瑜",
          "杨任", "杨昂", "张卫", "庞德", "马岱", "夏侯渊", "张鲁", "曹操"]
BOSS_TIPS = ["首领技能会造成单体物理伤害", "首领技能会造成全体法术伤害", "首领闪避较高，建议提升命中",
             "首领护甲较高，建议提升破甲", "首领会回复生命，建议集中输出"]


def stage_drops(stage):
    if stage == 1 or stage <= 4:
        return "1109-1209-1309-0"
    if stage <= 6:
        return "5009-0-0-0"
    if stage <= 8:
        return "5010-0-0-0"
    if stage == 9:
        return "7009-514-0-0"
    piece = [30, 50, 60, 70, 80, 100, 120, 130][stage % 8]
    drops = f"{1100 + stage}-{1200 + stage}-{1300 + stage}-{piece * 100 + stage}"
    # The helmet 3010 drops on ten maps: the source guide shows seven of them.
    return drops + "-3010" if 10 <= stage <= 19 else drops


def campaign_tables():
    for stage in range(1, CHAPTERS * 8 + 1):
        lv = 1 if stage == 1 else min(160, (stage - 1) * 3 // 4 + 1)
        if 2 <= stage <= 9:
            lv = [1, 2, 3, 4, 5, 5, 6, 7][stage - 2]
        put("cfg_map", stage, {
            "mid": stage, "mname": f"魔将{BOSSES[stage - 1]}", "bid": stage,
            "appear": 0 if stage <= 2 else 10 + stage * 2, "minlv": lv, "maxlv": lv if stage <= 9 else lv + 2,
            "needfood": 1 if stage == 1 else 2 + (stage - 1) // 8, "dequip": stage_drops(stage),
            "coin": 50 * stage, "drop": 40060, "exp": stage, "maxnum": 1 if stage == 1 else 2,
            "minnum": 1 if stage == 1 else 2, "pcount": 0, "rate": 1000,
        })
        boss_pic = 14 if stage == 1 else (stage % 60) + 1
        put("cfg_boss", stage, {
            "name": BOSSES[stage - 1], "picindex": f"boss_{boss_pic:03d}",
            "lvneed": 1 if stage <= 5 else (stage - 1) * 3 // 4 + 1, "needfood": 50 + (stage - 1) // 8 * 10,
            "power": 827 if stage == 1 else 827 + stage * stage * 60, "tips": BOSS_TIPS[(stage - 1) % 5],
            "exp": 50 * stage, "coin": 50 * stage,
            # The first boss also drops the necklace a new role wears in its last guide.
            "ditem": "12001-1109-1209-1309-80006" if stage == 1 else (
                "1109-1209-0" if stage == 2 else f"{1100 + stage}-{1200 + stage}-{1300 + stage}-80006"),
            "mapid": stage, "mid": stage, "cri": 0, "decri": 0, "def": 0 if stage == 1 else stage * 5,
            "dehit": 0, "hit": 200, "hp": 51 if stage == 1 else 51 * stage * stage, "lv": 1 if stage == 1 else stage,
            "lvmax": 0, "maxatk": 23 + (stage - 1) * 20, "mdef": 0, "minatk": 21 + (stage - 1) * 18,
            "pcount": 2, "protect": 0, "rate": 40010, "s1count": 0, "skill": 2001 + (stage - 1) % 30, "turn": 30,
        })
        ug = [10, 10, 10, 20, 20, 20, 20, 50][(stage - 1) % 8]
        extra = {1: (80005, 100), 4: (80005, 200), 7: (80005, 200), 12: (80005, 200), 15: (80005, 200),
                 8: (90066, 10), 16: (90066, 10), 9: (513, 2), 17: (1, 2500)}.get(stage, (0, 0))
        row = {"ug": ug, "itemId1": extra[0], "itemAmount1": extra[1], "itemId2": 0, "itemAmount2": 0,
               "itemId3": 0, "itemAmount3": 0, "mid": stage}
        if stage == 20:  # second stack without a first: only the diamonds show
            row.update({"itemId2": 513, "itemAmount2": 1})
        if stage == 24:
            row.update({"itemId1": 80005, "itemAmount1": 300, "itemId2": 514, "itemAmount2": 1})
        put("cfg_giftboss", stage, row)
    last = CHAPTERS * 8
    put("cfg_map", "max", dict(table("cfg_map")[str(last)], dequip=0))

    for c in range(1, CHAPTERS + 1):
        chests = [(2, 50), (1, 2000), (514, 1)] if c == 1 else (
            [(1, 20000), (512, 50), (2, 100)] if c == 2 else [(1, 10000 * c + 10000), (515, c), (2, 100)])
        row = {"id": c, "name": f"第{cn_number(c)}章：{CHAPTER_NAMES[c - 1]}",
               "mapid": "-".join(str(s) for s in range(8 * c - 7, 8 * c + 1)), "res": f"bg_pve_map_{(c - 1) % 4 + 1}"}
        row.update(slots("item", "num", chests, 3))
        put("cfg_zhangjie", c, row)

    buffs = [("晕眩", 0, [0] * 6, "晕眩状态时将无法行动"), ("冻结", 0, [0] * 6, "冻结状态时将无法行动"),
             ("沉默", 0, [0] * 6, "沉默状态时将无法使用技能"),
             ("致盲", 0, [7000, 7200, 7500, 7700, 8000, 8000], "命中降低70%"),
             ("盾墙", 1, ["5000,0", "5100,200", "5300,500", "5600,700", "6000,1000", "6500,1500"], "减少50%受到的伤害"),
             ("疗伤", 1, [600, 0, 0, 0, 0, 0], "回复6%的体力最大值"),
             ("鼓舞", 1, ["3300,5000", "3300,5000", "3800,5000", "4500,5000", "4500,6000", "4500,6000"],
              "伤害提升30%，护甲提升50%"),
             ("虚弱", 0, [5000, 5500, 6000, 6500, 7000, 7000], "伤害降低30%"),
             ("暴击", 1, [0, 300, 700, 1200, 1800, 2500], "普通攻击100%暴击，且免疫所有不良状态"),
             ("中毒", 0, ["650,0", "650,200", "650,500", "650,700", "650,1000", "650,1500"], "每回合减少4%当前生命值"),
             ("杀戮", 1, [5000, 0, 0, 0, 0, 0], "增加普通攻击50%命中率"),
             ("破防", 0, [5000, 0, 0, 0, 0, 0], "护甲降低80%"),
             ("燃烧", 0, [5000, 5200, 5500, 5800, 6100, 6500], "每回合造成50%的无视防御法术伤害"),
             ("冰甲", 1, [5000, 5100, 5300, 5600, 6000, 6500], "被普通攻击时50%概率冻结攻击者1回合"),
             ("流血", 0, [0] * 6, "无法回复生命"),
             ("魔箭", 1, [5000, 5300, 5800, 6500, 7500, 9000], "普通攻击时附加伤害50%的魔法伤害"),
             ("加攻", 1, [10000, 11000, 12000, 13000, 14000, 15000], "伤害提升100%"),
             ("隐身", 1, [0, 100, 200, 400, 700, 1000], "只会受到全体攻击伤害"),
             ("魔法盾", 1, ["5,0", "6,200", "7,400", "8,600", "9,800", "10,1000"], "1点魔法值可以抵消5点伤害"),
             ("思维冥想", 1, [0, 0, 0, 0, 0, 500], "普攻变为魔法攻击，消耗当前法力值的2%并额外附带所消耗法力2倍的伤害")]
    for n, (name, btype, values, tips) in enumerate(buffs, start=1):
        row = {"bid": n, "bname": name, "btype": btype, "tips": tips, "bvalue": values[0]}
        row.update({f"bvalue{k}": values[k] for k in range(1, 6)})
        put("cfg_buff", n, row)

    mid = 1
    for stage in range(1, last + 1):
        for k in range(3):
            lv = table("cfg_map")[str(stage)]["minlv"]
            put("cfg_monster", mid, {
                "mid": mid, "name": ["黄巾兵", "西凉骑兵", "弓弩手", "刀盾兵", "山贼", "蛮兵"][(mid - 1) % 6],
                "mapid": stage, "lv": lv, "lvneed": lv, "lvmax": lv + 2, "hp": 30 * lv + 20 * k,
                "minatk": 8 + lv * 3, "maxatk": 10 + lv * 3, "def": lv, "mdef": lv, "hit": 100, "cri": 0,
                "decri": 0, "dehit": 0, "protect": 0, "mf": 0, "coin": 5 * lv, "exp": lv, "pcount": 1,
                "rate": 10000, "picindex": 10000 + (mid - 1) % 30 + 1})
            mid += 1

    for n in range(1, 11):
        row = {"id": n, "mapID": n, "fubenLv": 16 + 8 * ((n - 1) // 9), "exp": 100 * n, "goin": 100 * n,
               "fuWenSuiPian": 0}
        for b in range(1, 4):
            for job in ("zs", "gs", "fs"):
                row[f"BOSS{b}_{job}"] = f"{n},{2001 + b}" if b == 1 else 0
        for d in range(1, 13):
            row[f"Diaoluo{d}"] = "18001,3,10000" if d == 1 else ("606,1,4000" if d == 2 else 0)
        put("cfg_drop", n, row)


# ---------------------------------------------------------------- elite, tower, trial, world boss

ELITE_PAGES = 15
ELITE_NAMES = ["黄巾起义", "十常侍之乱", "董卓进京", "四世三公", "群雄讨董", "虎牢关", "孙坚之死", "界桥之战", "汴水之战"]
ELITE_BOSSES = ["张角", "董卓", "刘表", "袁绍", "郭嘉", "陶谦", "孔融", "公孙瓒", "袁术"]


def elite_tables():
    count = ELITE_PAGES * 9
    for c in range(1, count + 1):
        page = (c - 1) // 9 + 1
        row = {"id": c, "name": ELITE_NAMES[(c - 1) % 9] + ("" if page == 1 else f"·{cn_number(page)}"),
               "fubenLv": 16 + 8 * (page - 1), "needfood": 100 + 20 * (page - 1), "coin": 100 * c, "exp": 100 * c,
               "mapID": c, "fuWenSuiPian": 0}
        for b in range(1, 4):
            for job, skill in (("zs", 2001), ("gs", 2004), ("fs", 2007)):
                if b == 1:
                    row[f"BOSS{b}_{job}"] = f"{c},{skill}"
                elif b == 2 and c % 9 == 4:
                    row[f"BOSS{b}_{job}"] = f"{c + 1 if c < count else c},2011"
                else:
                    row[f"BOSS{b}_{job}"] = 0
        frag = 90061 if c == 1 else 90000 + GENERALS[(c - 1) % len(GENERALS)][0]
        drops = ["18001,3,10000", "18002,2,2000", "606,1,4000", f"{frag},2,1500",
                 f"{1100 + min(40, 8 + page)},1,500" if c % 3 == 0 else 0, "513,2,3000" if c % 2 and c > 1 else 0, 0]
        for d in range(1, 13):
            row[f"Diaoluo{d}"] = drops[d - 1] if d <= 7 else 0
        put("cfg_jingying", c, row)
        name = ELITE_BOSSES[(c - 1) % 9] if c <= 9 else f"{ELITE_BOSSES[(c - 1) % 9]}·{cn_number(page)}"
        put("cfg_jyboss", c, {
            "name": name, "picindex": f"boss_{(c - 1) % 60 + 1:03d}", "mid": c, "coin": 100 * c, "cri": 0,
            "decri": 0, "def": 10, "dehit": 0, "exp": 100 * c, "hit": 2000,
            "hp": [1740, 1780, 1860, 1980][c - 1] if c <= 4 else 1980 + 300 * (c - 4), "lv": 20 + page - 1,
            "lvmax": 0, "lvneed": 20, "mapid": 10 if c <= 4 else 11, "maxatk": 200 + 10 * c, "mdef": 10,
            "minatk": 180 + 10 * c, "pcount": 1, "protect": 10, "rate": 10000, "s1count": 0, "skill": 2001,
            "turn": 20})

    tower_bosses = ["颜良", "文丑", "华雄", "张角", "董卓", "吕布", "袁绍", "袁术", "刘表", "孙坚"]
    prefixes = {1: "狂乱", 2: "暴怒", 3: "混沌"}
    carried = ("boxid", "coin", "count1", "count2", "count3", "cri", "decri", "def", "dehit", "deprotect", "exp",
               "fanshang", "firstcount1", "firstcount2", "firstcount3", "hit", "hp", "hprate", "isforeverskill",
               "itemrate1", "itemrate2", "itemrate3", "lv", "maxatk", "mdef", "minatk", "pcount", "protect", "turn")
    for diff in range(1, 4):
        for floor in range(1, 51):
            tid = 1000 * diff + floor
            pic = 12 + (floor - 1) % 30
            lv = 26 + 2 * (floor - 1) + 30 * (diff - 1)
            box = floor % 5 == 0
            row = {"tid": tid, "tlv": 1, "name": f"{prefixes[diff]}·{tower_bosses[(floor - 1) % 10]}",
                   "tips": ["首领闪避较高，建议手套强化+20", "首领护甲较高，建议武器强化+20",
                            "首领生命较高，建议提升伤害"][(floor - 1) % 3],
                   "picindex": f"boss_{pic:03d}", "picactindex": f"boss_action_{pic:03d}",
                   "item1": 8, "item2": 0 if floor % 2 else 1, "item3": 513 if floor % 3 == 0 else 0,
                   "extrabox": 1 if box else 0, "needfood": 0, "skill": 0 if floor % 4 else "2001,2002"}
            if box:
                drops = [(6, 1100 + min(40, 8 + floor // 5 + 8 * (diff - 1))), (2, 20 * diff), (0, 0)] \
                    if floor % 10 == 0 else [(1, 5000 * diff), (513, 2), (21, 1)]
            else:
                drops = [(0, 0)] * 3
            for k, (d, n) in enumerate(drops, start=1):
                row[f"drop{k}"], row[f"num{k}"] = d, n
            row.update({k: 0 for k in carried})
            row.update({"lv": lv, "hp": 2700 + 320 * (floor - 1) + 5000 * (diff - 1), "minatk": 180 + 10 * floor,
                        "maxatk": 190 + 10 * floor, "coin": 1000, "exp": 100, "count1": 50, "itemrate1": 10000,
                        "turn": 30})
            put("cfg_tower", tid, row)

    kinds = {1: "力量试练", 2: "敏捷试练", 3: "智力试练", 4: "耐力试练"}
    heroes = {1: "赵云", 2: "黄忠", 3: "诸葛亮", 4: "典韦"}
    grades = ["普通", "困难", "精英", "无双", "噩梦"]
    n = 1
    for kind in range(1, 5):
        for g in range(1, 6):
            lv = [40, 50, 60, 65, 70][g - 1]
            put("cfg_trial", n, {
                "id": n, "type1": kind, "type2": g, "name2": grades[g - 1], "needlv": lv, "needfood": 100,
                "name": f"{grades[g - 1]}{heroes[kind]}",
                "ditem": "104,204,304,404,18006" if n == 1 else 0, "name1": kinds[kind],
                "skill": "2001,2002,2003", "picindex": f"boss_{22 + kind:03d}", "coin": 1000 * g, "cri": 0,
                "decri": 0, "def": 100 * g, "dehit": 0, "drop": 70000 + n, "exp": 100 * g, "hit": 1000,
                "hp": [7770, 12760, 15960, 19160, 22360][g - 1] * (1 + (kind - 1) // 2), "lv": lv,
                "maxatk": 300 * g, "mdef": 100 * g, "minatk": 280 * g, "protect": 0, "turn": 30})
            n += 1

    wb = [(1011, "魔王张角", 20, 105000, 1980, 2200, 20, 2014), (1021, "魔王董卓", 30, 435000, 4050, 4500, 40, 2011),
          (1031, "魔王袁绍", 40, 1719000, 5130, 5700, 50, 2030), (1041, "魔王张辽", 50, 4158000, 6210, 6900, 80, 2058),
          (1051, "魔王吕布", 60, 27100000, 9720, 10800, 100, 2064)]
    for bid, name, lv, hp, lo, hi, d, skill in wb:
        put("cfg_worldboss", bid, {
            "bossid": bid, "name": name, "picindex": f"boss_{bid}", "picactindex": f"boss_action_{bid}", "lv": lv,
            "hp": hp, "minatk": lo, "maxatk": hi, "def": d, "mdef": d, "protect": d, "skill": skill, "cri": 250,
            "decri": 0, "dehit": 100, "deprotect": 0, "fanshang": 0, "hit": 9999, "isforeverskill": 0, "turn": 10})
    gifts = [(1011, "魔王张角击杀奖励", 0, [(1, 10000)]), (1021, "魔王董卓击杀奖励", 0, [(1, 30000)]),
             (1031, "魔王袁绍击杀奖励", 0, [(1, 50000)]), (1041, "魔王张辽击杀奖励", 0, [(1, 100000)]),
             (1051, "魔王吕布击杀奖励", 0, [(1, 150000)]),
             (1061, "伤害第一名奖励", 1, [(4, 3), (23, 5), (22, 5)]), (1062, "伤害第二名奖励", 2, [(4, 1), (23, 3), (22, 3)]),
             (1063, "伤害第三名奖励", 3, [(4, 1), (23, 2), (22, 2)]), (1064, "伤害前十名奖励", 10, [(4, 1), (23, 1), (22, 1)]),
             (1065, "伤害前一百名奖励", 100, [(4, 1), (22, 1), (21, 1)]), (1071, "1万伤害奖励", 10000, [(4, 1)]),
             (1072, "10万伤害奖励", 100000, [(4, 1)]), (1073, "100万伤害奖励", 1000000, [(4, 2)]),
             (1074, "500万伤害奖励", 5000000, [(4, 2)]), (1080, "参与奖励", 1, [(1, 5000), (22, 1), (21, 1)])]
    for gid, name, req, rewards in gifts:
        row = {"id": gid, "name": name, "require": req}
        row.update(slots("reward", "num", rewards, 4))
        put("cfg_worldbossgift", gid, row)


# ---------------------------------------------------------------- camp, manor, arena

def camp_tables():
    times = [0, 10, 60, 300, 600, 1200, 1800, 3600]
    for barracks in range(1, 5):
        for lv in range(1, 21):
            key = (barracks - 1) * 100 + lv
            zj = 16 if barracks == 1 else 16 + 8 * (barracks - 1) + (lv - 1) // 5 * 8
            put("cfg_barracks", key, {
                "id": key, "lv": lv, "type": barracks, "partner": lv + 1 if barracks == 1 else lv,
                "needzj": zj if barracks > 1 else 16, "neediron": 5 * (lv - 1) * barracks,
                "time": times[lv - 1] if lv <= 8 else 7200, "needlv": 5 if lv <= 2 else 5 * (lv - 1)})
    names = {1: "主城", 2: "粮仓", 3: "铸币厂", 4: "熔魂炉"}
    descs = {1: "升级主城可提升资源保护量", 2: "粮仓每隔一段时间产出粮草", 3: "铸币厂每隔一段时间产出铜钱",
             4: "熔魂炉每隔一段时间产出魂晶"}
    needtime = [0, 10, 60, 300, 600, 1200, 1800, 3600] + [7200] * 12
    for b in range(1, 5):
        for lv in range(1, 21):
            key = b * 100 + lv
            row = {"id": key, "lv": lv, "type": b, "name": names[b], "desc": descs[b], "needlv": 5 * lv,
                   "neediron": 0 if lv == 1 else 5 * (1 + (lv - 1) // 8), "needtime": needtime[lv - 1],
                   "produce": 0, "collecttime": 0, "storage": 0, "protect1": 0, "protect2": 0, "protect3": 0}
            if b == 1:
                p1 = 864 + 432 * (lv - 1)
                row.update({"protect1": p1, "protect2": 57600 + 11520 * (lv - 1), "protect3": 3024 if lv == 6 else p1})
                if lv == 6:
                    row["protect1"] = 3023
            else:
                produce = {2: 10 * lv, 3: 100 * lv, 4: 2 * lv}[b]
                row.update({"produce": produce, "collecttime": 600 if b != 4 else 1200, "storage": produce * 36})
            # The older eight-building screen reads these of the same rows.
            row.update({"lvmax": lv, "dzxh": 2 * lv, "rlz": lv, "scgmxh": lv, "hccl": 3 * lv,
                        "cdtime": 60 * lv, "coin": 1000 * lv if b % 2 else 0, "diamond": 0 if b % 2 else 10 * lv})
            row["lcmax"] = 2000 + 500 * lv if b == 4 else 0
            put("cfg_lingdi", key, row)
    for b, name in ((5, "麦田"), (6, "菜园"), (7, "鸡舍"), (8, "牛栏")):
        for lv in range(1, 21):
            key = b * 100 + lv
            put("cfg_lingdi", key, {"id": key, "lv": lv, "type": b, "name": name, "desc": name + "存量提升",
                                    "needlv": 5 * lv, "neediron": 0, "needtime": 0, "produce": 0, "collecttime": 0,
                                    "storage": 0, "protect1": 0, "protect2": 0, "protect3": 0, "lvmax": 0, "dzxh": 0,
                                    "rlz": 0, "scgmxh": 0, "hccl": 0, "lcmax": 100 * lv,
                                    "cdtime": 60 * lv, "coin": 1000 * lv if b % 2 else 0,
                                    "diamond": 0 if b % 2 else 10 * lv})

    cups = [("杂兵", 0, 199, 0, 0, 0, 0, 0, 0), ("校尉", 200, 399, 10, 10000, 80005, 1000, 512, 100),
            ("中郎将", 400, 599, 20, 15000, 80005, 2000, 512, 200), ("偏将军", 600, 799, 30, 20000, 80005, 3000, 512, 300),
            ("护军将军", 800, 1099, 50, 25000, 80005, 4000, 512, 400),
            ("都护将军", 1100, 1399, 60, 30000, 80005, 5000, 512, 500),
            ("骁骑将军", 1400, 1699, 70, 35000, 80005, 6000, 512, 600),
            ("左将军", 1700, 2199, 100, 40000, 80005, 7000, 512, 700), ("右将军", 2200, 2699, 120, 45000, 80005, 8000, 512, 800),
            ("前将军", 2700, 3199, 140, 50000, 80005, 9000, 512, 900),
            ("车骑将军", 3200, 4399, 180, 55000, 80005, 10000, 512, 1000),
            ("虎翼将军", 4400, 5599, 190, 60000, 80005, 11000, 512, 1100),
            ("骠骑将军", 5600, 100000, 200, 65000, 80005, 12000, 512, 1200),
            ("大都督", 5600, 100000, 250, 70000, 80005, 13000, 512, 1300),
            ("乱世帝王", 5600, 100000, 250, 75000, 80005, 13000, 512, 1300)]
    for r, (name, lo, hi, ug, coin, i1, n1, i2, n2) in enumerate(cups, start=1):
        coinmin, foodmin, soulmin = 30000 + 8000 * (r - 1), 80 + 20 * (r - 1), 20 + 5 * (r - 1)
        put("cfg_giftcup", r, {
            "id": r, "name": name, "cupbegin": lo, "cupend": hi, "ug": ug, "coin": coin, "item1": i1, "num1": n1,
            "item2": i2, "num2": n2, "coinmin": coinmin, "coinmax": coinmin + 10000, "coinlimit": coinmin + 10000,
            "foodmin": foodmin, "foodmax": foodmin + 30, "foodlimit": foodmin + 30, "soulmin": soulmin,
            "soulmax": soulmin + 8, "soullimit": soulmin + 8})
    bands = [(1, 1, 300), (2, 2, 250), (3, 3, 200), (4, 10, 100), (11, 50, 90), (51, 200, 80), (201, 500, 70),
             (501, 1000, 50)]
    for n, (lo, hi, ug) in enumerate(bands, start=1):
        put("cfg_pvpreward", n, {"id": n, "min": lo, "max": hi, "reward1": 2, "num1": ug, "reward2": 7,
                                 "num2": ug * 10, "reward3": 1, "num3": ug * 100})
    # Each arena award band under its own key: written all under "0", only the last would survive a load.
    for n, (lo, hi, ug) in enumerate(bands, start=1):
        put("cfg_pvpaward", n, {"aindex": n, "minindex": lo, "maxindex": hi, "dayug": ug, "dayshengwang": ug * 10,
                                "dayitemid": 12, "dayitemcount": 1, "dayjinghua": 5, "bestawardrate": 100,
                                "bestawardtotal": 5000})
    for sid, sname in [(1, "麦田"), (2, "稻田"), (3, "豆田"), (4, "桑田")]:
        for lv in range(1, 11):
            key = (sid + 4) * 100 + lv
            put("cfg_farm", key, {"id": key, "sid": sid, "sname": sname, "level": lv, "item": 80000 + sid,
                                  "needClass": lv * 5, "dropcount": lv * 2, "stock": lv * 50,
                                  "allExp": lv * lv * 100, "maxExp": (lv + 1) * (lv + 1) * 100})
    ldxs = [("提升其他建筑物等级上限到%d级", 0), ("熔炼值产出提升%d%%", "打造消耗降低%d%%"),
            ("商城购买商品消耗降低%d%%", 0), ("合成粮草产量提升%d%%", "粮草上限提升至%d"), ("小麦存量提升到%d", 0),
            ("蔬菜存量提升到%d", 0), ("鸡肉存量提升到%d", 0), ("牛肉存量提升到%d", 0)]
    for n, (d1, d2) in enumerate(ldxs, start=1):
        put("cfg_ldxs", n, {"id": n, "des1": d1, "des2": d2})


# ---------------------------------------------------------------- VIP and shops

def vip_tables():
    vip = [(0, 2, 1, 2, 1, 0, 0, 0, 3, 1, 0), (100, 4, 5, 4, 2, 1, 1, 2, 5, 1, "立即开启普通地图扫荡特权"),
           (300, 6, 10, 6, 3, 2, 2, 2, 6, 1, "立即开启第二个武将位"), (500, 8, 15, 8, 4, 3, 3, 4, 7, 1, "获得一键强化和一键装备特权"),
           (1200, 10, 20, 10, 5, 4, 4, 4, 8, 2, "立即开启第三个武将位"), (2000, 12, 25, 12, 6, 5, 5, 6, 9, 2, "购买铜钱时可以产生两倍暴击"),
           (5000, 14, 30, 14, 7, 6, 6, 6, 10, 3, "立即开启斗神塔扫荡特权"), (8000, 16, 35, 16, 8, 7, 7, 8, 11, 3, 0),
           (12000, 18, 40, 18, 9, 8, 8, 8, 12, 3, "购买铜钱时可以产生三倍暴击"), (18000, 20, 45, 20, 10, 10, 9, 10, 13, 3, 0),
           (30000, 23, 50, 23, 11, 12, 10, 10, 14, 4, 0), (50000, 27, 55, 27, 12, 14, 11, 12, 15, 4, 0),
           (80000, 30, 60, 30, 13, 16, 12, 13, 16, 4, 0), (120000, 33, 65, 33, 14, 19, 13, 14, 17, 4, 0),
           (180000, 36, 70, 36, 15, 22, 14, 15, 18, 5, 0), (250000, 40, 75, 40, 16, 25, 15, 20, 20, 5, 0)]
    for lv, (pay, qp, bc, bf, bp, bb, gm, rt, sp, ot, desc) in enumerate(vip):
        put("cfg_vip", lv, {"vip": lv, "pay": pay, "vipdesc": desc, "quickpve": qp, "buycoin": bc, "buyfood": bf,
                            "buypvp": bp, "buypvb": bb, "goumaitimes": gm, "robtime": rt, "soulptyj": sp,
                            "shopstar": 0, "boxid": 0, "usetimes": 0, "opentimes": ot, "fieldnum": 6, "plv": 0})
    shop = [(515, "高级经验书", 20), (23, "金钥匙", 120), (22, "银钥匙", 60), (21, "铜钥匙", 30), (106, "六级力量石", 256),
            (206, "六级敏捷石", 256), (306, "六级智力石", 256), (406, "六级耐力石", 256), (606, "转生符", 20)]
    for n, (iid, name, price) in enumerate(shop, start=1):
        put("cfg_normalshop", n, {"id": n, "itemid": iid, "itemnum": 1, "price": price, "sale": 10000, "name": name})
    for lv in range(1, 16):
        entries = [(2, 20 * lv), (1, 10000 * lv), (605, lv), (8 if lv % 2 else 3000, 100 * lv)]
        row = {"lv": lv}
        row.update(slots("item", "count", entries[:2 + lv // 6], 4))
        put("cfg_vipfuli", lv, row)
    for n, (name, desc, count, cost) in enumerate([("1000粮草", "一小包粮草", 1000, 20), ("5000粮草", "一中包粮草", 5000, 50),
                                                   ("10000粮草", "一大包粮草", 10000, 80)], start=1):
        put("cfg_foodshop", n, {"id": n, "name": name, "desc": desc, "count": count, "cost": cost})
    n = 1
    for line in (11, 12, 13, 30, 50, 60, 70, 80, 100, 120, 130):
        for stage in (9, 17):
            eid = line * 100 + stage
            e = table("cfg_equip")[str(eid)]
            put("cfg_shop", n, {"sid": n, "name": e["ename"], "eid": eid, "ejob": e["ejob"], "etype": e["etype"],
                                "star": e["star"], "minlv": e["lv"], "maxlv": e["lv"] + 10, "coin": 4000 * e["lv"],
                                "erate": 1000})
            n += 1
    secret = [(3, 5), (11, 2), (12, 1), (13, 1), (21, 2), (22, 1), (23, 1), (41, 1), (42, 1), (43, 1), (501, 2),
              (502, 1), (506, 5), (507, 3), (508, 1), (512, 100), (513, 5), (514, 2), (515, 1), (601, 2), (605, 2),
              (606, 2), (18001, 5), (18002, 2)]
    for n, (iid, num) in enumerate(secret, start=1):
        put("cfg_secretshop", n, {"id": n, "itemid": iid, "name": table("cfg_item")[str(iid)]["name"], "num": num,
                                  "coin": 5000 * num if n % 2 else 0, "diamnod": 0 if n % 2 else 10 * num,
                                  "inflation": 100, "rate": 400 + 10 * n, "value": 10 * n})
    for n in range(1, 22):
        gid = GENERALS[n - 1][0]
        put("cfg_partnershop", n, {"id": n, "itemid": 90000 + gid, "name": f"{GENERALS[n - 1][1]}碎片", "num": 5,
                                   "price1": 500 * GENERALS[n - 1][5], "price2": 50 * GENERALS[n - 1][5], "rate": 500})
    for n, cost in enumerate([50, 100, 100, 200, 200, 200, 300, 300, 300, 300, 400, 400], start=1):
        put("cfg_timescost", n, {"buyTimes": n, "buyXiaohao": cost})


# ---------------------------------------------------------------- gifts

def gift_tables():
    counts = [(5, 1, 5, 1), (5, 1, 5, 1), (10, 1, 10, 2), (20, 2, 20, 4), (60, 6, 60, 12), (100, 10, 100, 20)]
    for pay, c in zip([100, 500, 1000, 2000, 5000, 10000], counts):
        row = {"pay": pay}
        row.update(slots("itemid", "count", list(zip([4, 20011, 609, 20002], c)), 4))
        put("cfg_giftcharge", pay, row)
    prize = [(10, 513, 3), (30, 605, 3), (50, 13, 2), (100, 1, 200000), (200, 504, 3), (300, 23, 2), (500, 6, 3033),
             (1000, 18004, 15), (1500, 2, 1500), (2000, 2, 2000), (3000, 2, 3000)]
    for n, (pnum, it, num) in enumerate(prize, start=1):
        put("cfg_allprize", n, {"id": n, "pnum": pnum, "item1": it, "num1": num})
    invite = {1: [(1, 20000), (605, 1)], 2: [(1, 30000), (605, 2)], 3: [(2, 50), (515, 5)], 5: [(2, 200), (90167, 10)],
              6: [(2, 600), (515, 10)], 4: [(2, 150), (13, 5), (42, 5)], 7: [(2, 20), (1, 50000), (605, 3)]}
    for n in range(1, 8):
        row = {"id": n}
        row.update(slots("item", "num", invite[n], 3))
        put("cfg_giftinvite", n, row)
    ranges = [(1, 1), (2, 10), (11, 50), (51, 200)]
    rankup = {"zhanli": [[(23, 5), (1, 150000)], [(23, 4), (1, 100000)], [(23, 3), (1, 80000)], [(23, 2), (1, 60000)]],
              "cup": [[(2, 500)], [(2, 350)], [(2, 300)], [(2, 250)]],
              "pvp": [[(8, 2000)], [(8, 1500)], [(8, 1300)], [(8, 1000)]],
              "level": [[(515, 20), (1, 150000)], [(515, 15), (1, 100000)], [(515, 10), (1, 80000)],
                        [(515, 5), (1, 60000)]]}
    n = 1
    for kind in ("zhanli", "cup", "pvp", "level"):
        for (r1, r2), rewards in zip(ranges, rankup[kind]):
            row = {"id": n, "type": kind, "rank1": r1, "rank2": r2}
            row.update(slots("item", "num", rewards, 3))
            put("cfg_giftrankup", n, row)
            n += 1
    first = {"day": 1}
    first.update(slots("item", "num", [(6, e) for e in (3025, 5025, 6025, 7025, 8025, 10025, 12025, 13025)], 8))
    put("cfg_giftreturn", 1, first)
    second = {"day": 2}
    second.update(slots("item", "num", [(9, 167)], 8))
    put("cfg_giftreturn", 2, second)
    for day in range(1, 36):
        row = {"day": day}
        rewards = [(2, 10 + day * 2), (1, 5000 * day)] + ([(605, 1 + day // 7)] if day % 7 == 0 else [])
        row.update(slots("item", "num", rewards, 3))
        put("cfg_giftlogin", day, row)
    for d in range(31):
        itemid, qty = [(1, 20000), (2, 20), (605, 2), (513, 3), (11, 2), (21, 1), (18001, 5)][d % 7]
        put("cfg_qiandao", d, {"id": d, "day": d + 1, "itemid": itemid, "quantity": qty,
                               "needVip": 0 if d % 5 else min(15, d // 5 + 1)})
    for pay in (1000, 2000, 5000, 10000, 20000, 30000, 50000, 100000):
        k = pay // 1000
        row = {"pay": pay}
        row.update(slots("itemid", "count", [(2, pay // 10), (4, max(1, k // 5)), (18004, k), (515, k)], 4))
        put("cfg_chargegift", pay, row)


# ---------------------------------------------------------------- tasks

def task_tables():
    tasks = [(8, "挑战首领", "挑战普通地图首领3次（N/3）", 8, 5, 1, 3), (27, "军团掠夺", "进行军团掠夺5次（N/5）", 61, 10, 4, 5),
             (19, "挑战精英副本", "挑战精英副本3次（N/3）", 33, 10, 20, 3), (11, "挑战斗神塔", "挑战斗神塔3层（N/3）", 11, 10, 25, 3),
             (9, "挑战竞技场", "挑战竞技场5次（N/5）", 9, 10, 18, 5), (20, "装备强化", "完成装备强化5次（N/5）", 36, 10, 4, 5),
             (22, "美酒招募", "使用美酒进行武将招募3次（N/3）", 16, 10, 1, 3), (23, "邀请分享", "分享邀请信息领元宝（N/1）", 17, 15, 1, 1),
             (14, "熔炼装备", "完成装备熔炼3次（N/3）", 14, 10, 7, 3), (24, "世界BOSS", "参与世界BOSS击杀（N/1）", 70, 10, 1, 1),
             (3, "公会捐献", "完成公会捐献1次(N/1)", 29, 5, 35, 1), (2, "公会签到", "完成今日公会签到1次（N/1）", 29, 5, 35, 1),
             (25, "世界聊天", "在世界频道发送消息1次（N/1）", 71, 5, 1, 1)]
    for tid, title, des, fid, live, lv, times in tasks:
        put("cfg_task", tid, {"id": tid, "needlv": lv, "fid": fid, "title": title, "des": des, "liveness": live,
                              "needtimes": times, "needzl": 0})
    chests = [(30, [(2, 20), (1, 10000)]), (50, [(2, 30), (1, 20000), (605, 3)]), (80, [(2, 50), (1, 30000), (22, 2)]),
              (100, [(2, 100), (1, 50000), (23, 2), (11, 2)])]
    for n, (live, rewards) in enumerate(chests, start=1):
        row = {"live": live, "type": n}
        row.update(slots("item", "num", rewards, 5))
        put("cfg_taskreward", n, row)

    # The main-task chain follows the first chapters.
    chain = [("穿戴装备", "穿戴一件新装备", 20, 1050, 1, [(1, 200)]),
             ("击败首领", "击败第一章第3关首领", 8, 1009, 3, [(5, 10), (1, 200)]),
             ("强化装备", "强化任意装备1次", 36, 1008, 1, [(1, 500)]),
             ("美酒招募", "在酒馆使用美酒招募1次", 16, 1001, 1, [(605, 1), (1, 500)]),
             ("击败首领", "击败第一章第5关首领", 8, 1009, 5, [(5, 10), (6, 1209)]),
             ("武将上阵", "让一名武将上阵", 42, 1046, 1, [(513, 2)]),
             ("熔炼装备", "熔炼任意装备1次", 14, 1005, 1, [(1, 1000)]),
             ("打造装备", "在铁匠铺打造装备1次", 6, 1006, 1, [(100, 100)]),
             ("击败首领", "击败第一章第8关首领", 8, 1009, 8, [(2, 20), (1, 1000)])]
    kinds = [(1004, 61, "开启挂机"), (1018, 17, "武将升星"), (1013, 18, "武将进阶"), (1019, 27, "升级技能"),
             (1029, 37, "升级领地"), (1037, 29, "加入公会"), (1038, 9, "挑战竞技场"), (1040, 11, "挑战斗神塔"),
             (1042, 36, "强化装备"), (1045, 61, "军团掠夺"), (1047, 61, "驻守军营"), (1051, 33, "挑战精英副本"),
             (1052, 73, "挑战试练"), (1053, 70, "挑战世界BOSS"), (1054, 49, "镶嵌宝石"), (1055, 63, "装备进阶"),
             (1056, 62, "打开金宝箱"), (1057, 62, "打开铜宝箱"), (1058, 62, "打开银宝箱")]
    for k, (kind, fid, name) in enumerate(kinds):
        stage = 9 + k * (STAGES - 9) // (len(kinds) - 1)
        chain.append((name, f"完成{name}1次", fid, kind, 1, [(1, 1000 + 200 * k)]))
        chain.append(("击败首领", f"击败第{cn_number((stage - 1) // 8 + 1)}章第{(stage - 1) % 8 + 1}关首领", 8, 1009,
                      stage, [(5, 10 + stage), (2, 10)] if k % 3 else [(6, 1100 + stage)]))
    # The boss task before a task whose deed uses up items pays them: star
    # books for a star-up, the stones of the first general's rarity (3, the
    # tavern's first draw) for its first quality step, red stones for a
    # skill's first level.
    takes = {1018: (501, 5), 1013: (18003, 20), 1019: (18006, 10)}
    for n in range(1, len(chain)):
        if chain[n][3] in takes and chain[n - 1][3] == 1009:
            chain[n - 1] = chain[n - 1][:5] + (chain[n - 1][5] + [takes[chain[n][3]]],)
    for n, (name, desc, fid, kind, req, rewards) in enumerate(chain, start=1):
        row = {"taskid": n, "name": name, "desc": desc, "fid": fid, "type1": kind, "require": req,
               "type2": 2 if kind == 1009 else 3}
        row.update(slots("item", "num", rewards, 3))
        put("cfg_maintask", n, row)

    grow = {
        101000: ("首次充值", "完成首次充值（N/1）", [1], [(2, 100), (18004, 2)]),
        102000: ("征战天下", "通关普通地图第N关", [8 * k for k in range(1, 12)], None),
        103000: ("主公成长", "主公等级达到N级", [10, 20, 30, 40, 50], None),
        104000: ("紫色武将", "拥有N名紫色武将", [1, 3, 5], None),
        105000: ("加入公会", "加入或创建公会（N/1）", [1], [(2, 50)]),
        106000: ("主城升级", "主城等级达到N级", [2, 4, 6, 8], None),
        107000: ("商城消费", "在商城累计消费N元宝", [100, 500, 1000], None),
        108000: ("紫将进阶", "将紫色武将进阶至真品质（N/1）", [1], None),
        109000: ("十连招募", "进行一次十连招募（N/1）", [1], [(605, 5)]),
        110000: ("橙色武将", "拥有N名橙色武将", [1, 2, 3], None),
        111000: ("神器之主", "拥有N件神器", [1, 3], None),
        112000: ("竞技排名", "竞技场排名达到第N名", [1000, 500, 100, 50, 10], None),
        113000: ("战力飞升", "战力达到N", [5000, 10000, 20000, 50000, 100000, 200000, 500000], None),
        114000: ("每日登录", "累计登录N天", [3, 7, 15], None),
        115000: ("橙将进阶", "将橙色武将进阶至真品质（N/1）", [1], None),
        116000: ("精英挑战", "通关精英副本第N层", [1, 2, 3], None),
        117000: ("斗神之路", "通关斗神塔普通难度第N层", [10, 30, 50], None),
        118000: ("掠夺高手", "累计掠夺N次", [10, 50, 100], None),
        119000: ("军衔晋升", "军衔积分达到N", [200, 800, 1700], None),
    }
    for gtype, (title, des, targets, rewards) in grow.items():
        for seq, target in enumerate(targets, start=1):
            wid = gtype + seq
            rw = rewards or [(2, 20 + 10 * seq), (1, 10000 * seq)]
            row = {"workid": wid, "growtype": gtype, "title": title, "des": des,
                   "needlv": 1 if seq == 1 else min(100, 5 * seq), "needtimes": target}
            row.update(slots("item", "num", rw, 2))
            put("cfg_growwork", wid, row)
    # A late row above the early levels.
    table("cfg_growwork")["102011"]["needlv"] = 60


# ---------------------------------------------------------------- activities

def activity_tables():
    order = [(40, "春节登录"), (30, "兑换"), (39, "累充"), (29, "幸运转盘"), (41, "分享"), (42, "换抱枕"), (102, "登陆礼包"),
             (99, "粮草"), (33, "开服基金"), (35, "全民福利"), (16, "双倍"), (5, "稀有道具限量出售"), (10, "vip限购礼包"),
             (34, "最强羁绊"), (101, "成长礼包"), (38, "排行奖励"), (103, "充值礼包"), (43, "好友邀请")]
    for n, (actid, name) in enumerate(order, start=1):
        put("cfg_actorder", n, {"actid": actid, "order": n, "name": name})

    levels = [20, 25, 28, 30, 32, 35, 40]
    goals = {1: [("拥有两件绿色装备", [(506, 5), (1, 20000)]), ("上阵一位橙色武将", [(18004, 2), (512, 100)])],
             2: [("通关普通地图第二章", [(2, 100), (513, 5)]), ("拥有三名紫色武将", [(18003, 2), (512, 100)])],
             3: [("强化装备至+10", [(3, 5), (1, 50000)]), ("挑战斗神塔第10层", [(8, 500), (1, 50000)]),
                 ("竞技场排名进入前2000", [(13, 10), (512, 200)])],
             4: [("拥有两件紫色装备", [(507, 5), (1, 50000)]), ("加入一个公会", [(2, 100), 0])],
             5: [("斗神塔通关第20层", [(8, 1000), (1, 80000)]), ("精英副本通关第一层", [(18003, 3), (512, 200)])],
             6: [("战力达到20000", [(2, 200), (18004, 1)]), ("累计掠夺10次", [(1, 100000), (512, 300)])],
             7: [("竞技场排名进入前500", [(13, 10), (2, 200)]), ("拥有一件神器", [(4, 5), 0])]}
    n = 1
    for day in range(1, 8):
        login = ("登录第七天领取传说武将", [(90134, 30), 0]) if day == 7 else ("每日登录领取元宝", [(2, 50), 0])
        rows = [login, (f"主公等级达到{levels[day - 1]}级", [(1, 20000 * day), (513, day)])] + goals[day]
        for task, (desc, rewards) in enumerate(rows, start=1):
            r = [x for x in rewards if x]
            row = {"id": n, "day": day, "task": task, "desc": desc, "name": ["登录", "等级", "目标"][min(task - 1, 2)]}
            row.update(slots("item", "num", r, 2))
            put("cfg_openserver", n, row)
            n += 1

    goods = [("限购将魂石", 18004, 1, 30, 1), ("限购经验书", 515, 2, 20, 2), ("橙色将魂石礼包", 18004, 10, 300, 0),
             ("橙色将魂石", 18004, 1, 30, 0), ("高级经验书", 515, 1, 10, 0), ("金钥匙", 23, 1, 15, 0), ("银钥匙", 22, 1, 8, 0),
             ("美酒", 605, 1, 10, 0), ("转生符", 606, 1, 5, 0), ("强化符", 3, 1, 5, 0), ("魂晶", 512, 100, 20, 0),
             ("高级宝石袋", 13, 1, 25, 0), ("神器碎片", 4, 1, 100, 0), ("粮草", 80005, 1000, 5, 0)]
    for n, (name, it, num, price, limit) in enumerate(goods, start=1):
        put("cfg_new_year_change", n, {"id": n, "name": name, "item": it, "num1": num, "tickets": 30005, "num2": price,
                                       "limit": limit})
    for n, (name, rewards) in enumerate([("元宵节登录领好礼", [(2, 100), (20004, 2), (30006, 1)]),
                                         ("双重登录好礼", [(2, 160), (20004, 5), (30006, 3)])], start=1):
        row = {"id": n, "name": name}
        row.update(slots("item", "num", rewards, 3))
        put("cfg_new_year_login", n, row)
    days = [2, 3, 7, 10, 13, 16, 19, 22, 25, 28, 30, 33, 36, 39, 42, 45, 48, 51, 54, 57, 60]
    for step, d in enumerate(days):
        key = 100 + step
        put("cfg_share", key, {"id": key, "type": 1, "name": f"累计登录{d}天", "condition": d, "item1": 2,
                               "num1": 100 + 20 * step})
    others = [(2, "完成首次充值", 1, (2, 200)), (3, "拥有一名橙色武将", 1, (2, 120)), (4, "主公等级达到50级", 50, (2, 150)),
              (5, "通关普通副本第十章", 80, (2, 120)), (6, "竞技场排名进入前10", 10, (2, 150)),
              (7, "军衔积分达到1700", 1700, (2, 200)), (8, "通关斗神塔普通难度", 1050, (6, 1133))]
    for type_, name, cond, (it, num) in others:
        put("cfg_share", type_ * 100, {"id": type_ * 100, "type": type_, "name": name, "condition": cond, "item1": it,
                                       "num1": num})
    wheel = [(605, 1, "美酒", 2000), (23, 1, "金钥匙", 800), (90016, 2, "司马懿碎片", 200), (30005, 1, "福券", 2000),
             (606, 1, "转生符", 1500), (21, 1, "铜钥匙", 1500), (515, 1, "高级经验书", 1000), (22, 1, "银钥匙", 1000)]
    for n, (it, amount, name, rate) in enumerate(wheel, start=1):
        put("cfg_wheel", n, {"itemid": it, "amount": amount, "name": name, "price": 20, "rate": rate,
                             "special": 1 if n == 3 else 0, "announce": 1 if n == 3 else 0, "time": 25 if n == 3 else 0})
    likes = [(1, [(1, 1000), (605, 1), (513, 1), (11, 1)], 1000, 1500), (500, [(18004, 1)], 0, 0),
             (1400, [(18004, 2)], 0, 0), (3000, [(18004, 3)], 0, 0), (100, [(18004, 1)], 0, 0),
             (200, [(18004, 1)], 0, 0), (300, [(18004, 1)], 0, 0)]
    for n, (time, rewards, lo, hi) in enumerate(likes, start=1):
        row = {"id": n, "time": time, "coinmin": lo, "coinmax": hi}
        row.update(slots("item", "num", rewards, 4))
        put("cfg_like", n, row)
    for n in range(1, 11):
        it, num = [(1, 10000), (2, 20), (605, 1), (513, 2), (21, 1), (22, 1), (23, 1), (18001, 3), (512, 50), (4, 1)][n - 1]
        put("cfg_pointsgame", n, {"id": n, "item1": it, "num1": num})
    for n, (name, ug) in enumerate([("小红包", 100), ("中红包", 500), ("大红包", 1000)], start=1):
        put("cfg_redpackage", n, {"id": n, "name": name, "ug": ug, "minug": ug // 20, "maxug": ug // 4})


# ---------------------------------------------------------------- guild

def guild_tables():
    skills = {1: ("铜钱购买", "购买铜钱时可以额外获得{p}%的铜钱", 6), 2: ("神器传承", "神器传承时花费的铜钱数量减少{p}%", 5),
              3: ("宝石升级", "宝石升级时花费的铜钱数量减少{p}%", 6), 4: ("挂机经验", "挂机获得的经验增加{p}%", 6),
              5: ("挂机铜钱", "挂机获得的铜钱增加{p}%", 6), 6: ("掠夺收益", "掠夺获得的资源增加{p}%", 5),
              7: ("装备强化", "强化装备时花费的铜钱数量减少{p}%", 6), 8: ("熔炼收益", "熔炼获得的熔炼值增加{p}%", 5)}
    coin = [200000, 400000, 700000, 1100000, 1600000, 2200000]
    score = [2000, 4000, 7000, 11000, 16000, 22000]
    grade = ["初级", "中级", "高级", "精通", "大师", "宗师"]
    for s, (name, info, top) in skills.items():
        for lv in range(1, top + 1):
            key = s * 100 + lv
            need = 1 + (s - 1) + 4 * (lv - 1) if s > 1 else 2 + 4 * (lv - 1)
            if s == 2:
                need = 3 + 4 * (lv - 1)
            put("cfg_club_skill", key, {"sid": key, "stype": s, "slv": lv, "sname": f"{grade[lv - 1]}{name}",
                                        "sinfo": info.format(p=10 * lv), "svalue": 1000 * lv, "coin": coin[lv - 1],
                                        "score": score[lv - 1], "needcslv": need})
    table("cfg_club_skill")["104"]["needcslv"] = 14
    clublv = [(3000, 20), (10000, 22), (25000, 24), (64000, 26), (155000, 28), (338000, 30), (665000, 32),
              (1200000, 34), (2019000, 37), (0, 40)]
    prev = 0
    for lv, (maxexp, members) in enumerate(clublv, start=1):
        put("cfg_clublv", lv, {"lv": lv, "maxexp": maxexp, "maxmember": members, "allexp": prev, "cardspace": 0,
                               "friendspace": 0})
        prev = maxexp
    for n, (n1, n2, effect, type_) in enumerate([("伤害祭祀", "伤害提升", 500, 14), ("生命祭祀", "生命提升", 500, 39),
                                                 ("防御祭祀", "护甲提升", 1000, 48)], start=1):
        put("cfg_guildbuff", n, {"id": n, "name1": n1, "name2": n2, "effect": effect, "name3": "持续时间",
                                 "time": 1800, "contribute": 100, "type": type_})
    food = 64
    for lv in range(1, 121):
        if lv > 1:
            if lv % 5 == 0 and lv >= 10:
                food += 7 if lv in (20, 30, 45, 55, 70, 80, 95) else 6
            else:
                food += 2
        put("cfg_guildfood", lv, {"lv": lv, "food": food})
    wars = {1: ("两路获胜", [(2, 100), (1, 30000), (18004, 2)]), 2: ("三路全胜", [(2, 150), (1, 60000), (18004, 4)]),
            3: ("三路全败", [(2, 20), (1, 6000), (515, 1)]), 4: ("一路获胜", [(2, 50), (1, 15000), (18004, 1)])}
    for n, (name, rewards) in wars.items():
        row = {"id": n, "name": name, "title": f"公会战奖励（{name}）", "content": f"本次公会战{name}，请领取奖励。"}
        row.update(slots("item", "num", rewards, 3))
        put("cfg_guildwar", n, row)


# ---------------------------------------------------------------- unlocks and levels

def user_levels():
    role = [44, 47, 50, 54, 58, 62, 66, 70, 73, 81, 88, 95, 102, 107, 110, 115, 130]
    general = [300, 400, 500, 650, 800, 1000, 1200, 1350, 1600, 1900, 2500, 3200, 4000, 4800, 5600, 6600, 10700]
    allexp = pexp = 0
    for lv in range(1, 161):
        d = role[lv - 1] if lv <= 17 else round(130 * 1.05 ** (lv - 17))
        g = general[lv - 1] if lv <= 17 else round(10700 * 1.035 ** (lv - 17))
        put("cfg_userlv", lv, {"lv": lv, "allexp": allexp, "maxexp": allexp + d, "pexp": pexp, "maxpexp": pexp + g,
                               "addspace": 0, "cardspace": 0, "friendspace": 0})
        allexp += d
        pexp += g


def function_table():
    open_rows = ["兑换码", "每日任务", "我要变强", "限时活动", "公告", "排行榜", "邮件", "普通商店", "战斗", "阵容"]
    rows = []
    for name in open_rows:
        rows.append({"fid": 0, "fname": name, "type": 0, "active_count": 1})
    rows.insert(10, {"fid": 38, "fname": "黑市商店开启", "type": 1, "active_count": 45, "tips": "黑市45级开启",
                     "title": "黑市商店开启", "icon": "icon_wjshop", "parent": 3, "visiable": 0,
                     "des": "可以使用铜钱购买各种道具"})
    rows += [{"fid": 0, "fname": "聊天", "type": 0, "active_count": 1},
             {"fid": 0, "fname": "设置", "type": 0, "active_count": 1}]
    # fid, name, type, threshold, parent, announced, icon, item id for type 3
    more = [
        (8, "征战", 0, 1, 6, 0), (16, "酒馆", 1, 1, 0, 0), (20, "装备", 1, 2, 0, 0), (61, "挂机", 3, 1, 9, 0),
        (17, "武将升星", 1, 3, 0, 1), (42, "布阵", 2, 3, 0, 0), (62, "背包", 1, 4, 0, 0), (36, "装备强化", 1, 4, 0, 1),
        (26, "任务", 1, 5, 0, 1), (27, "技能", 1, 6, 0, 1), (14, "熔炼", 1, 7, 5, 1), (6, "装备打造", 1, 8, 5, 1),
        (18, "武将进阶", 1, 9, 0, 1), (37, "领地", 1, 10, 1, 1), (49, "宝石镶嵌", 1, 10, 0, 1), (22, "神兽", 1, 11, 0, 1),
        (7, "快速战斗", 1, 12, 0, 0), (63, "装备进阶", 1, 14, 0, 1), (45, "技能升级", 1, 15, 0, 0),
        (9, "竞技场", 1, 18, 4, 1), (25, "荣誉商店", 1, 18, 0, 0), (33, "精英副本开启", 1, 20, 7, 1),
        (11, "斗神塔开启", 1, 25, 8, 1), (41, "武将商店开启", 1, 28, 0, 1), (43, "附魔开启", 1, 30, 0, 1),
        (4, "商城", 1, 5, 3, 0), (64, "普通商店", 0, 1, 0, 0), (72, "商店选择", 0, 1, 0, 0), (15, "武将熔炼", 1, 30, 0, 0),
        (29, "公会", 1, 35, 2, 1), (30, "公会商店", 1, 35, 0, 0), (31, "公会学院", 1, 36, 0, 0), (32, "公会捐献", 1, 35, 0, 0),
        (34, "挑战首领", 2, 5, 0, 0), (35, "一键装备", 2, 9, 0, 0), (39, "技能转换", 1, 40, 0, 1),
        (40, "符文兑换", 1, 40, 0, 0), (44, "武魂", 1, 10, 0, 1), (46, "羁绊升级", 1, 44, 0, 0),
        (47, "主公升级", 1, 45, 0, 1), (48, "符文分解", 1, 46, 0, 1), (50, "战士营", 1, 46, 0, 1),
        (51, "射手营", 1, 46, 0, 1), (52, "策士营", 1, 50, 0, 1), (53, "万人营", 1, 55, 0, 0), (54, "粮仓升级", 1, 12, 0, 1),
        (55, "驿站升级", 1, 12, 0, 1), (56, "神器打造", 1, 50, 5, 1), (57, "神器吞噬", 1, 52, 0, 0),
        (58, "神器传承开启", 1, 54, 0, 0), (59, "粮草商店", 0, 1, 0, 0), (60, "我要变强", 1, 10, 0, 1), (70, "世界BOSS", 1, 30, 0, 1),
        (71, "世界聊天", 1, 5, 0, 0), (73, "试练", 1, 40, 0, 1), (74, "攻城战", 4, 50000, 0, 0), (21, "地图挂机", 0, 1, 0, 0),
        (10, "邀请好友", 1, 15, 0, 0), (12, "签到", 0, 1, 0, 0), (13, "神兽祈福", 1, 11, 0, 0), (5, "月卡", 0, 1, 0, 0),
        (28, "成长基金", 1, 10, 0, 0), (1, "首充", 0, 1, 0, 0), (2, "公会大厅", 1, 35, 0, 0), (3, "公会成员", 1, 35, 0, 0),
    ]
    item_gate = {61: (80005, 100)}
    for fid, name, type_, count, parent, shown in more:
        row = {"fid": fid, "fname": name, "type": type_, "active_count": count, "parent": parent, "visiable": shown}
        if type_ in (1, 2, 3, 4):
            row["tips"] = {1: f"{name.replace('开启', '')}{count}级开启", 2: f"完成新手引导第{count - 1}步后开启",
                           3: "完成首次战斗后开启", 4: f"战力达到{count}后开启"}[type_]
        if shown:
            row["title"] = name if name.endswith("开启") else name + "开启"
            row["icon"] = f"icon_fun_{fid}"
            row["des"] = f"{name.replace('开启', '')}功能已开放"
        if type_ == 3:
            row["active_id"], row["active_count"] = item_gate[fid]
        rows.append(row)
    # The defeat shortcuts read rows 33, 37, 41, 43 and 58 by key; their names hold "开启".
    want = {33: 36, 37: 27, 41: 49, 43: 18, 58: 41}
    by_fid = {r["fid"]: r for r in rows}
    rows = [r for r in rows if r["fid"] not in want.values()]
    for key, fid in sorted(want.items()):
        r = by_fid[fid]
        if "开启" not in r["fname"]:
            r["fname"] += "开启"
        rows.insert(key - 1, r)
    for n, r in enumerate(rows, start=1):
        put("cfg_function", n, {"id": n, "fid": r["fid"], "fname": r["fname"], "type": r["type"],
                                "active_count": r["active_count"], "active_id": r.get("active_id", 0),
                                "tips": r.get("tips", 0), "title": r.get("title", 0), "icon": r.get("icon", 0),
                                "parent": r.get("parent", 0), "visiable": r.get("visiable", 0), "des": r.get("des", 0)})


def growth_tables():
    tabs = [("icon_bianqiang_1", 1), ("icon_bianqiang_3", "3,4,5"), ("icon_bianqiang_2", "15,2"),
            ("icon_bianqiang_5", "9,8,16"), ("icon_bianqiang_7", "12,13"), ("icon_bianqiang_8", 14)]
    for n, (icon, huafen) in enumerate(tabs, start=1):
        put("cfg_bianqiang1", n, {"id": n, "icon": icon, "huafen": huafen})
    advice = [("提升等级", "icon_bianqiang_1_1", 4, 8, "挑战首领与挂机获得经验，提升主公等级。"),
              ("装备强化", "icon_bianqiang_2_1", 5, 20, "消耗铜钱强化装备，提高装备基础属性。"),
              ("地图挂机", "icon_bianqiang_3_2", 3, 21, "消耗粮草地图挂机，获得海量装备。"),
              ("装备熔炼", "icon_bianqiang_3_3", 5, 6, "熔炼低级装备有概率将其重铸为高级装备。"),
              ("装备打造", "icon_bianqiang_3_3", 4, 6, "消耗熔炼值打造获得心仪装备。"),
              ("神兽进化", "icon_bianqiang_4_1", 4, 22, "消耗神兽碎片升级神兽等级，提升主公属性。"),
              ("神兽祈福", "icon_bianqiang_4_2", 5, 13, "消耗元宝进行神兽祈福获得神兽碎片。"),
              ("神器打造", "icon_bianqiang_5_1", 5, 6, "消耗熔炼值和声望打造获得指定神器。"),
              ("购买精魄", "icon_bianqiang_6_1", 5, 4, "商城购买获得神器精魄，10个神器精魄随机换取一件神器。"),
              ("荣誉兑换", "icon_bianqiang_6_2", 3, 25, "通过竞技场获取荣誉，并兑换各种道具。"),
              ("挑战斗神塔", "icon_bianqiang_7_1", 3, 11, "通过挑战斗神塔获取声望值，并有机会获取高级装备。"),
              ("商城购买", "icon_bianqiang_7_2", 5, 72, "通过商城普通商店购买获得。"),
              ("荣誉兑换", "icon_bianqiang_7_3", 4, 25, "使用荣誉值兑换宝石袋。"),
              ("完成任务", "icon_bianqiang_8_1", 5, 26, "完成每日任务可获得丰厚的元宝和道具奖励。"),
              ("穿戴装备", "icon_bianqiang_9_1", 4, 20, "穿戴更强装备提升主公和武将的战力。"),
              ("神器吞噬", "icon_bianqiang_10_1", 4, 20, "吞噬其他神器提升神器等级，等级越高神器属性越强。")]
    for n, (name, icon, star, str_, des) in enumerate(advice, start=1):
        put("cfg_bianqiang", n, {"id": n, "name": name, "des": des, "icon": icon, "starlv": star, "str": str_})
    titles = [(1, "补刀大神", "在南蛮入侵中对首领作出最后一击", 2, 0), (2, "竞技精英", "竞技场排名进入前20", 2, 1),
              (3, "暴风小队", "战场以队员身份夺冠", 2, 0), (4, "战友情深", "逐鹿中原中获得冠军时会员获得此称号", 2, 0),
              (5, "十全十美", "获得一个十星神器", 3, 1), (6, "金光闪闪", "全身装备均达到神器级别", 3, 1),
              (7, "竞技之王", "竞技场排名达到第一位", 3, 1), (8, "慧眼伯乐", "战场中以队长身份夺冠", 3, 0),
              (9, "天下至尊", "逐鹿中原中获得冠军时会长获得此称号", 3, 0), (11, "神之开拓者", "全服首通困难模式斗神塔", 4, 1),
              (12, "征服神的人", "全服首通噩梦模式斗神塔", 4, 1)]
    mottos = ["一击必杀", "所向披靡", "疾风骤雨", "同生共死", "完美无瑕", "光芒万丈", "独步天下", "识人善任", "君临天下",
              "开天辟地", "逆天而行"]
    for (chid, name, tips, type_, show), motto in zip(titles, mottos):
        put("cfg_chenghao", chid, {"chid": chid, "name": name, "tips": tips, "info": motto, "type": type_, "show": show})


# ---------------------------------------------------------------- guide, help, tips, mail

# The tutorial fight of guide 2 (a whole fight reply whose element 2 of element 2 is the fight) and the
# guided robbery that plays beside it (a whole robbery reply whose element 2 is the fight record).
GUIDE_FIGHT_REPLY = [1, [1, {
    "type": "guide", "battletime": 10, "costfood": 0, "stat": [1, 1, 0, 0, 0], "nowmid": 1, "star": 0,
    "log": [1,
            [[{"name": "主公", "lv": "1", "hp": "900", "mp": 100, "job": 1, "sex": 1, "picindex": 0}],
             [{"name": "宋宪", "lv": "3", "hp": "700", "mp": "0", "job": 1, "sex": 1, "picindex": "10005"}]],
            [[{"log": ["1,10,21020,20,2,260"]}], [{"log": ["1,20,11,10,1,90"]}],
             [{"log": ["1,10,11,20,1,180", "1,20,11,10,3,0"]}], [{"log": ["1,10,21020,20,2,260"]}]],
            0, 0, [0], 0, 0, []]}]]
GUIDE_ROBBERY_REPLY = [1, [1,
    [{"picindex": 10001, "mainp": 1, "hp": 300}, {"picindex": 10002, "mainp": 2, "hp": 260}],
    [{"picindex": 10003, "mainp": 1, "hp": 240}],
    [{"s": 1, "v": 120, "t": 1, "hpA": 300, "hpB": 120}, {"s": 2, "v": 0, "t": 3, "hpA": 300, "hpB": 120},
     {"s": 1, "v": 150, "t": 2, "hpA": 300, "hpB": 0}],
    [{"itemid": 1, "itemnum": 1000}, {"itemid": 99, "itemnum": 10}],
    {"rlv": 3, "allpar": 1, "allzhanli": 800, "buildinglv1": 1, "buildinglv2": 0, "buildinglv3": 0,
     "buildinglv4": 0, "buildingup1": 0, "buildingup2": 0, "buildingup3": 0, "buildingup4": 0,
     "buildingup1par": 1, "buildingup2par": 0, "buildingup3par": 0, "buildingup4par": 0,
     "buildingup1zl": 800, "buildingup2zl": 0, "buildingup3zl": 0, "buildingup4zl": 0, "cupnums": 120}]]

# Steps of the guides. ("cap", text) a caption, which plays and moves on by itself where the overlay
# animates it; ("say", text) the guide girl on the right, ("me", text) the player on the left and
# ("boss", speaker, text) an opponent on the right, each moved on by a tap; ("fight",) the scripted
# fight, moved on by the battle panel when it has been played out; ("hl", what) a highlight, ("tip",
# what) a highlight with its mask shown at once and ("drag", what) a drag, each moved on by the
# screen or hook that the comment names. Saved steps (isFinish) follow the resume table.
GUIDE_SCRIPT = {
    1: [("cap", "东汉末年，群雄并起"), ("cap", "魔将宋宪拦住去路！"), ("cap", "随我杀出一条血路！"),
        ("boss", "宋宪", "哼，来者何人？</br>竟敢擅闯下邳！"), ("me", "乱世之中，唯有强者方能生存。</br>今日便拿你试刀！"),
        ("boss", "宋宪", "好大的口气，看招！"), ("me", "众将士，随我冲！")],
    2: [("cap", "两军对垒，杀声震天"), ("cap", "宋宪率众杀来！"), ("fight",),
        ("boss", "宋宪", "好厉害……我认输了！"), ("me", "单枪匹马难成大事，</br>是时候招募天下豪杰了。")],
    3: [("cap", "酒馆之中，英雄云集"), ("say", "主公，酒馆里来了不少豪杰，</br>去看看吧。"),
        ("hl", "tavern tab: the tavern's checkGuide"), ("tip", "normal draw: the draw reveal enters"),
        ("hl", "the reveal's back button: the reveal leaves"), ("me", "得此良将，如虎添翼！"),
        ("say", "武将需要上阵才能作战，</br>去主将界面看看吧。")],
    4: [("say", "新招募的武将需要上阵才能作战。"), ("tip", "hero tab: the hero screen's show"),
        ("hl", "first general icon: the tavern's checkGuide"), ("tip", "general cell: its drop-down opens"),
        ("tip", "deploy button: the hero screen's show after setPartner"), ("me", "整装待发！")],
    5: [("say", "击杀足够的敌人后，就可以挑战首领了。"), ("tip", "map tab: the bottom bar"),
        ("tip", "chapter map entry: the campaign hub"), ("tip", "stage: the stage popup is filled"),
        ("tip", "challenge button: the boss fight is played out"), ("tip", "win popup: the level-up popup's opening"),
        ("tip", "level-up confirm: the level-up popup")],
    6: [("say", "击败首领后可以领取击杀奖励。"), ("hl", "home tab: the bottom bar"),
        ("hl", "chapter-reward button: the chapter-reward popup is built"),
        ("hl", "claim: the reward's first icon arrives")],
    7: [("say", "下一关的首领更强大，小心应对。"), ("tip", "map tab: the bottom bar"),
        ("tip", "chapter map entry: the campaign hub"), ("tip", "stage: the stage popup is filled"),
        ("tip", "challenge button: the boss fight is played out"), ("tip", "win popup: the level-up popup's opening"),
        ("tip", "level-up confirm: the level-up popup")],
    8: [("say", "打开挂机开关，离线也能获得收益。"), ("tip", "idle switch: setGuaJi succeeds"),
        ("hl", "home tab: the bottom bar")],
    9: [("say", "完成主线任务能获得丰厚奖励。"), ("hl", "task banner: the hero screen's show"),
        ("hl", "main equipment slot: the chooser is built"), ("hl", "equipment piece: setEquip succeeds"),
        ("hl", "home tab: the bottom bar"), ("say", "装备穿好了，去领取任务奖励吧。"),
        ("hl", "task banner: the reward panel is shown"), ("tip", "claim button: getMainTaskGift succeeds"),
        ("say", "主线任务会一步步带你变强。"), ("hl", "task banner: the chapter map is built"),
        ("me", "新手之路已经走完，接下来就靠自己了！")],
    1001: [("say", "熔炼可以把不用的装备变成熔炼值。"), ("hl", "forge button: the forge's guideCheck"),
           ("hl", "forge make: the forge offer is built"), ("hl", "refresh: its own tap"),
           ("hl", "make: dazaoForgeEquip succeeds"), ("say", "打造出了新装备！")],
    1002: [("say", "斗神塔开放了，去挑战吧。"), ("hl", "tower entry: the campaign hub"),
           ("hl", "challenge: the tower fight is played out"), ("say", "每层都有丰厚的奖励。"), ("say", "继续向上攀登吧！")],
    1003: [("say", "武将可以进阶，变得更强。"), ("say", "看，这里可以进阶。"), ("hl", "advance icon: moves on alone"),
           ("say", "进阶需要消耗材料。")],
    1004: [("say", "竞技场开放了。"), ("hl", "arena button: the home page's arena button"), ("say", "击败对手赢取荣誉！")],
    1005: [("say", "领地开放了，这里可以生产资源。"), ("say", "粮仓会源源不断地产出粮草。"),
           ("hl", "granary: moves on alone"), ("hl", "granary collect: a collect succeeds"),
           ("say", "铸币厂可以产出铜钱。"), ("say", "领地升级后产量更高。"), ("say", "升级需要消耗铁矿。"),
           ("say", "记得常来收获哦。"), ("hl", "mint: moves on alone"), ("say", "铁匠铺可以产出将魂。"),
           ("hl", "forge building: moves on alone")],
    1006: [("say", "军营建好了，派武将驻守吧。"), ("say", "驻守的武将越多，军团越强。"),
           ("hl", "battle tab: the bottom bar"), ("say", "军营就在战斗界面的下方。"), ("say", "先选一个军营。"),
           ("say", "驻守需要空闲的武将。"), ("tip", "barrack 1: the garrison editor is built"),
           ("hl", "slot 1: a slot is picked"), ("hl", "free general: it is put into the slot"), ("say", "再派一名。"),
           ("say", "空位越多，能驻守的武将越多。"), ("hl", "slot 2: a slot is picked"),
           ("hl", "free general: it is put into the slot"), ("say", "拖动可以调整顺序。"), ("say", "排在前面的先出战。"),
           ("say", "试试看吧。"), ("drag", "garrison list: a drag ends"), ("hl", "close: partnergrain succeeds"),
           ("tip", "plunder button: its tap"), ("say", "去掠夺其他玩家的资源吧！")],
    1007: [("hl", "road button: the road's troop screen opens"), ("say", "每条路线都可以派出队伍。"),
           ("say", "公会战每晚开启，不要错过。")],
}
GUIDE_FINISH = {1: 7, 2: 2, 3: 7, 4: 5, 5: 7, 6: 4, 7: 7, 8: 3, 9: 11}
# A new role is level 1 until its first stage boss (guide 5) and level 2 until the second (guide 7);
# each guide opens at the level the one before it leaves.
GUIDE_LEVELS = {1: 1, 2: 1, 3: 1, 4: 1, 5: 1, 6: 2, 7: 2, 8: 3, 9: 3}


def guide_tables():
    def step(entry):
        """(guildType, name, dialog, iconLoc, picIndex)"""
        kind = entry[0]
        if kind == "cap":
            return 4, 0, entry[1], 0, 0
        if kind == "say":
            return 0, "蔡文姬", entry[1], 1, 2
        if kind == "me":
            return 0, "主公", entry[1], -1, -1
        if kind == "boss":
            return 0, entry[1], entry[2], 1, 5
        if kind == "fight":
            return 3, 0, json.dumps(GUIDE_FIGHT_REPLY, ensure_ascii=False), 0, 0
        return {"hl": 1, "tip": 6, "drag": 2}[kind], 0, 0, 0, 0

    robbery = json.dumps(GUIDE_ROBBERY_REPLY, ensure_ascii=False)
    voices_by_step = {(1, 1): ("else01.mp3",) * 3, (1, 3): ("zs01.mp3", "gs01.mp3", "fs01.mp3")}
    key = 1
    for parent, entries in GUIDE_SCRIPT.items():
        for sub, entry in enumerate(entries, start=1):
            kind, name, dialog, loc, pic = step(entry)
            voice = voices_by_step.get((parent, sub), (0, 0, 0))
            put("cfg_guild", key, {
                "id": key, "parent": parent, "subtype": sub, "guildType": kind, "name": name, "dialog": dialog,
                "signPic": robbery if kind == 3 else 0, "iconLoc": loc, "picIndex": pic,
                "soundzs": voice[0], "soundgs": voice[1], "soundcs": voice[2],
                "isFinish": 1 if sub == GUIDE_FINISH.get(parent) else 0,
                "activeLevel": GUIDE_LEVELS.get(parent, 1) if sub == 1 else 0, "activePoint": 0, "clickArea": 0,
                "delay": 0, "etc": 0, "signLoc": 0})
            key += 1

    tutorial = ["点击这里开始战斗", "点击招募武将", "点击装备按钮", "选择要穿戴的装备", "点击强化", "点击返回", "点击挑战首领",
                "点击领取奖励", "打开挂机开关", "点击任务", "领取任务奖励", "点击熔炼", "选择要熔炼的装备", "点击打造",
                "点击武将", "点击升星", "点击技能", "点击升级技能", "点击领地", "点击收获", "点击竞技场", "选择挑战对手",
                "点击斗神塔", "点击精英副本", "点击公会", "点击签到", "点击商城", "点击购买", "点击邮件", "领取附件", "点击关闭"]
    for n, text in enumerate(tutorial, start=1):
        put("cfg_tutorial", n, {"id": n, "Text": text, "FramePosition": n % 3 + 1})
    talks = {1: ["今天天气真好啊。", "听说北方又起战事了。", "主公，该出征了！"],
             2: ["酒馆新来了一位豪杰。", "我有一计，可破敌军。"],
             3: ["粮草充足，军心稳定。", "铁匠铺的新装备到了。", "这次的首领可不好对付。"],
             4: ["胜败乃兵家常事。", "养精蓄锐，再战不迟。"]}
    for n, lines in talks.items():
        row = {"id": n, "name": ["蔡文姬", "郭嘉", "诸葛亮", "司马懿"][n - 1], "typ1": n}
        for k in range(1, 21):
            row[f"dialogue{k}"] = lines[k - 1] if k <= len(lines) else 0
        put("cfg_dialogue", n, row)


HELP_TOPICS = {
    1: "游戏介绍", 2: "新手指引", 3: "公会大厅", 4: "公会战", 5: "熔炼", 6: "斗神塔", 7: "符文熔炼", 8: "挂机",
    9: "特技符文", 10: "主公技能", 11: "装备强化", 12: "装备洗练", 13: "宝石升级", 14: "神器吞噬", 15: "神器传承",
    16: "武将光环", 17: "打造", 18: "更多", 19: "公会学院", 20: "限时活动", 21: "福利活动", 22: "充值活动",
    23: "节日活动", 24: "竞技场", 25: "精英副本", 26: "世界BOSS", 27: "武将进阶", 28: "武将升星", 29: "武将熔炼",
    30: "附魔", 31: "符文分解", 32: "商店", 33: "任务", 34: "邀请好友", 35: "领地", 36: "主城", 37: "粮仓",
    38: "铸币厂", 39: "保护罩", 40: "军衔", 41: "公会战组队", 42: "实物兑换", 43: "膜拜奖励",
}


def help_tables():
    for n, topic in HELP_TOPICS.items():
        size = 35 if n % 2 else 30
        lines = [f"<font fontSize={size} color=255,204,0>{topic}说明</font>",
                 f"<font fontSize=25 color=255,255,255>●{topic}功能达到开放条件后即可使用。</font>",
                 f"<font fontSize=25 color=255,255,255>●每日0点重置{topic}相关次数。</br>次数用完可使用元宝购买。</font>",
                 f"<font fontSize=25 color=0,255,0>●提升战力可以更好地参与{topic}。</font>"]
        if n == 13:
            lines.append("<font fontSize=25 color=255,255,255>●宝石升级有一定概率失败，失败会增加幸运值。</font>")
        put("cfg_help", f"HID{n}", lines)
    put("cfg_announcement", "HID1", ["<font fontSize=30 color=255,204,0>欢迎来到乱世群雄</font>&"
                                     "<font fontSize=25>●新服开启，七日狂欢活动火热进行中。</font>&"
                                     "<font fontSize=25>●首次充值即可获得丰厚奖励。</font>"])
    tips = ["熔炼装备时会返还强化过程中消耗的全部铜钱", "挂机可以获得大量经验和装备", "武将上阵后才能参与战斗",
            "宝石可以镶嵌在装备的宝石孔中", "每日任务完成后可以领取活跃度宝箱", "精英副本可以获得武将碎片",
            "加入公会可以学习公会技能", "领地资源每隔5分钟即可收集一次", "斗神塔每层都有丰厚的奖励",
            "竞技场排名越高，每日奖励越丰厚", "神兽可以大幅提升主公属性", "VIP等级越高，特权越多",
            "符文可以提升技能效果"]
    for n, text in enumerate(tips, start=1):
        put("cfg_tips", n, {"id": n, "content": text})
    mail = [("系统通知", "游戏运营团队", "icon_youjian_01"), ("版本更新补偿", "游戏运营团队", "icon_youjian_01"),
            ("首充奖励", "游戏运营团队", "icon_youjian_04"), ("竞技场每日奖励", "竞技场管理员", "icon_youjian_02"),
            ("竞技场排名通知", "竞技场管理员", "icon_youjian_02"), ("君王榜每周奖励", "军团大统领", "icon_youjian_03"),
            ("月卡福利", "游戏运营团队", "icon_youjian_04"), ("冲榜奖励", "游戏运营团队", "icon_youjian_04"),
            ("公会战奖励", "公会管理员", "icon_youjian_03"), ("公会职位变动", "公会管理员", "icon_youjian_01"),
            ("欢迎回来~", "蔡文姬", "icon_youjian_04")]
    for n, (title, sender, icon) in enumerate(mail):
        put("cfg_mail", n, {"id": n, "title": title, "sender": sender, "icon": icon})


# ---------------------------------------------------------------- names, music, words

EPITHETS = ["骁将", "罗刹", "龙骑", "鬼才", "常侍", "虎贲", "狼牙", "飞将", "神射", "铁壁", "霸王", "狂刀", "冷锋", "银枪",
            "白马", "赤兔", "青锋", "紫电", "孤狼", "猛虎", "游侠", "剑客", "刀客", "谋士", "军师", "都尉", "校尉", "司马",
            "将军", "侯爷", "太守", "刺史", "州牧", "丞相", "国士", "义士", "壮士", "勇士", "死士", "隐士", "居士", "道人",
            "先锋", "斥候", "弓手", "枪王", "刀王", "剑圣", "拳师", "棍僧", "铁骑", "轻骑", "重甲", "虎将", "豹骑", "鹰扬",
            "龙骧", "凤翔", "麒麟", "玄甲", "朱雀", "青龙", "白虎", "玄武", "天罡", "地煞", "无双", "绝影", "追风", "破阵",
            "陷阵", "夺命", "断魂", "惊鸿", "流星", "寒月", "烈阳", "苍狼"]
SURNAMES = ["赵", "钱", "孙", "李", "周", "吴", "郑", "王", "冯", "陈", "褚", "卫", "蒋", "沈", "韩", "杨", "朱", "秦", "许",
            "何", "吕", "张", "孔", "曹", "严", "华", "金", "魏", "陶", "姜", "谢", "邹", "苏", "潘", "葛", "范", "彭", "马",
            "方", "任", "袁", "柳", "鲍", "史", "唐", "薛", "雷", "贺", "汤", "殷", "罗", "郝", "邬", "安", "常", "乐", "于",
            "傅", "齐", "康", "伍", "余", "顾", "孟", "黄", "穆", "萧", "尹", "姚", "邵", "汪", "祁", "毛", "狄", "贝", "明",
            "诸葛", "司马", "欧阳", "夏侯", "上官", "慕容", "公孙", "皇甫", "令狐", "宇文", "长孙", "尉迟"]
GIVEN = ["子龙", "云长", "翼德", "孟起", "汉升", "文长", "伯约", "公瑾", "子敬", "子明", "伯言", "兴霸", "幼平", "子义",
         "元让", "妙才", "文远", "公明", "儁乂", "仲康", "子孝", "文则", "奉孝", "文和", "仲达", "元直", "士元", "孔明",
         "玄德", "孟德", "仲谋", "伯符", "本初", "公路", "景升", "奉先", "文台", "德祖", "季珪", "长文", "子桓", "子建",
         "元常", "公达", "文若", "仲德", "子扬", "伯宁", "叔至", "子仲", "宪和", "孝直", "季常", "幼常", "公琰", "文伟",
         "休昭", "承明", "德润", "子山", "元叹", "子布", "子纲", "公覆", "义公", "德谋", "宣高", "文谦", "曼成", "子廉",
         "惊鸿", "青云", "长风", "破军", "天行", "凌霄", "逸尘", "无忌", "若水", "星河"]
BLOCKED = ["傻瓜", "笨蛋", "白痴", "混蛋", "代练", "外挂", "刷钻", "私服", "卖号", "骗子", "垃圾", "滚蛋", "脑残", "贱人",
           "去死", "废物", "智障", "人渣", "畜生", "王八", "作弊", "盗号", "诈骗", "赌博", "色情", "毒品", "枪支", "加群",
           "代充", "刷金", "外挂群", "私服网", "卖元宝", "低价充", "免费送", "黑客", "木马", "钓鱼", "传销", "发票",
           "办证", "贷款", "兼职", "刷单", "返利", "神经病", "狗东西", "死鬼", "坑爹", "骗钱", "黑号"]


def name_tables():
    for n, name in enumerate(EPITHETS, start=1):
        put("cfg_autopre", n, {"id": n, "name": name})
    n = 1
    for given in GIVEN:
        for surname in SURNAMES:
            put("cfg_autoname", n, {"id": n, "name": surname + given})
            n += 1
    for k, word in enumerate(BLOCKED, start=1):
        put("cfg_pingbi", k, {"id": k, "name": word})
    music = [("login.mp3", 1, "登录背景"), ("pvb.mp3", 1, "首领"), ("pvb.mp3", 1, "竞技场"), ("pvb.mp3", 1, "斗神塔"),
             ("pvb.mp3", 1, "世界BOSS"), ("attack_zs.mp3", 2, "战士普攻"), ("attack_gx.mp3", 2, "弓手普攻"),
             ("attack_fs.mp3", 2, "策士普攻"), ("skill_zs.mp3", 2, "战士技能"), ("skill_gx.mp3", 2, "弓手技能"),
             ("skill_fs.mp3", 2, "策士技能"), ("pvb.mp3", 1, "精英副本"), ("beforeskill_zs.mp3", 2, "战士技能前奏"),
             ("beforeskill_gx.mp3", 2, "弓手技能前奏"), ("beforeskill_fs.mp3", 2, "策士技能前奏"),
             ("beforeskill_boss.mp3", 2, "BOSS技能前奏"), ("gedang.mp3", 2, "格挡音效"), ("dodge.mp3", 2, "闪避音效"),
             ("skill_zs1.mp3", 2, "战士技能1"), ("skill_zs2.mp3", 2, "战士技能2"), ("skill_zs3.mp3", 2, "战士技能3"),
             ("skill_zs4.mp3", 2, "战士技能4"), ("skill_gx1.mp3", 2, "弓手技能1"), ("skill_gx2.mp3", 2, "弓手技能2"),
             ("skill_gx3.mp3", 2, "弓手技能3"), ("skill_gx4.mp3", 2, "弓手技能4"), ("skill_fs1.mp3", 2, "法师技能1"),
             ("skill_fs2.mp3", 2, "法师技能2"), ("skill_fs3.mp3", 2, "法师技能3"), ("skill_fs4.mp3", 2, "法师技能4"),
             ("skill_h1.mp3.mp3", 2, "单体治疗"), ("skill_h2.mp3.mp3", 2, "群体治疗"), ("success.mp3", 2, "战斗胜利音效"),
             ("fail.mp3", 2, "战斗失败音效"), ("level.mp3", 2, "升级"), ("challenge.mp3", 2, "开始战斗"),
             ("star.mp3", 2, "评星"), ("number.mp3", 2, "数字跳动"), ("uiclose.mp3", 2, "界面打开"),
             ("uiopen.mp3", 2, "界面关闭"), ("success.mp3", 2, "掠夺胜利"), ("fail.mp3", 2, "掠夺失败"),
             ("skill_fs2.mp3", 2, "战斗开始"), ("arrow.mp3", 2, "箭雨声音"), ("arrow.mp3", 2, "单只箭矢"),
             ("miss.mp3", 2, "领取道具"), ("wear.mp3", 2, "穿装备"), ("smelting.mp3", 2, "熔炼"), ("coin.mp3", 2, "购买铜钱"),
             ("countdown.mp3", 2, "搜索敌人倒计时")]
    for n, (file, type_, name) in enumerate(music, start=1):
        put("cfg_music", n, {"id": n, "music": file, "type": type_, "name": name})
    ips = [1] + list(range(6, 22))
    for k in ips:
        put("cfg_chat_ban_ip", k, {"id": k, "ip": 0 if k == 1 else f"10.{k}.{k * 3 % 256}.{k * 7 % 256}"})
    for k in (16, 21, 25, 30, 37, 41, 46):
        put("cfg_chat_ban_uid", k, {"id": k, "uid": 100000 + k * 37})


# ---------------------------------------------------------------- output

def build():
    attribute_tables()
    item_tables()
    equipment_tables()
    generals_tables()
    campaign_tables()
    elite_tables()
    camp_tables()
    vip_tables()
    gift_tables()
    task_tables()
    activity_tables()
    guild_tables()
    user_levels()
    function_table()
    growth_tables()
    guide_tables()
    help_tables()
    name_tables()


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "res", "config")
    build()
    os.makedirs(out, exist_ok=True)
    for name, rows in sorted(TABLES.items()):
        # One row a line keeps changes to the data readable in a diff.
        lines = [json.dumps(k, ensure_ascii=False) + ":" + json.dumps(v, ensure_ascii=False, separators=(",", ":"))
                 for k, v in rows.items()]
        with open(os.path.join(out, name + ".json"), "w", encoding="utf-8") as f:
            f.write("{\n" + ",\n".join(lines) + "\n}\n")
    print(f"{len(TABLES)} tables written to {out}")


if __name__ == "__main__":
    main()
