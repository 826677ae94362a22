#!/usr/bin/env python3
"""Writes demo_cases.json beside this script: the creditors, asset packages, subsidy rules,
debtors, cases and mediation orders of the demo world.

The output is committed and embedded in the server; run this again only to change the demo
world (the same seed gives the same file). Areas come from areas.json.
"""
import datetime as dt
import json
import random
from pathlib import Path

HERE = Path(__file__).resolve().parent
rng = random.Random(20240611)

DEMO, LIJING, WANG, ZHAO = 20001, 20002, 20003, 20004
CHENYU, WUBO = 20006, 20007

# --- areas -----------------------------------------------------------------------------------

def walk(node, names, out):
    path = names + [node["text"]] if node["id"] != "100000" else names
    if node["id"] != "100000":
        out[node["id"]] = path
    for child in node.get("nodes", []):
        walk(child, path, out)


AREA_PATHS = {}
walk(json.loads((HERE / "areas.json").read_text(encoding="utf-8")), [], AREA_PATHS)

# Jurisdictions by organisation, as (area id, weight): most cases lie in the organisation's
# own district; a few come from neighbouring areas, one city without counties included.
JURISDICTIONS = {
    10001: [("330105", 10), ("330102", 3), ("330106", 3), ("330108", 2), ("330122", 2),
            ("330203", 1), ("330226", 1), ("330300", 2), ("320501", 1), ("320602", 1)],
    10002: [("330102", 2), ("330105", 1), ("330106", 1), ("330300", 1)],
    10003: [("320501", 3), ("320502", 1)],
}

# --- people ----------------------------------------------------------------------------------

SURNAMES = ("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘蒋蔡余杜"
            "叶程苏魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦方白邹孟熊秦邱江尹薛段雷侯龙史陶"
            "黎贺顾毛郝龚邵万钱严武戴莫孔向汤")
GIVEN = ("伟 芳 娜 秀英 敏 静 丽 强 磊 军 洋 勇 艳 杰 娟 涛 明 超 秀兰 霞 平 刚 桂英 建华 文 华 "
         "玉兰 红 志强 建国 海燕 晓东 春梅 国庆 立新 雪梅 宏伟 丹 鹏 辉 斌 婷 宇 浩 凯 佳 欣 怡 "
         "子轩 梓涵 俊杰 思远 振华 德明 凤英 淑珍 永刚 金凤 国栋 晓燕 红梅 文杰 少华 长青 "
         "慧敏 雅琴 家豪 志伟 春燕 桂芳 海波 建军 秋菊 云飞 丽娟 卫东").split()
STREETS = ("滨江路 解放路 人民路 建设路 文化路 和平街 新华路 长青路 学院路 湖滨路 花园街 朝阳路 "
           "青石巷 柳林路 望江路 南山路 工农路 复兴街").split()
NATIONS = ["汉族"] * 18 + ["回族", "畲族"]
PHONE_PREFIXES = ("135", "136", "137", "139", "150", "151", "158", "186", "187", "189")

# GB 11643 check digit.
WEIGHTS = (7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2)
CHECK = "10X98765432"


def id_card(area_id, birthday, male):
    seq = rng.randrange(1, 500) * 2 + (1 if male else 0)
    body = f"{area_id}{birthday.strftime('%Y%m%d')}{seq:03d}"
    return body + CHECK[sum(int(c) * w for c, w in zip(body, WEIGHTS)) % 11]


def address(area_id):
    return "".join(AREA_PATHS[area_id]) + (
        f"{rng.choice(STREETS)}{rng.randrange(1, 300)}号"
        f"{rng.randrange(1, 20)}幢{rng.randrange(1, 30)}0{rng.randrange(1, 5)}室")


used_names = set()
debtors = []


def new_debtor(area_id):
    while True:
        name = rng.choice(SURNAMES) + rng.choice(GIVEN)
        if name not in used_names:
            used_names.add(name)
            break
    male = rng.random() < 0.55
    birthday = dt.date(1962, 1, 1) + dt.timedelta(days=rng.randrange(0, 365 * 38))
    home = address(area_id)
    debtor = {
        "id": 700001 + len(debtors),
        "name": name,
        "idCard": id_card(area_id, birthday, male),
        "phone": rng.choice(PHONE_PREFIXES) + f"{rng.randrange(0, 10**8):08d}",
        "sex": "男" if male else "女",
        "nation": rng.choice(NATIONS),
        "birthday": birthday.isoformat(),
        "domicile": home,
        "address": home if rng.random() < 0.7 else address(area_id),
        "addressIdCard": home,
        "areaId": area_id,
    }
    debtors.append(debtor)
    return debtor

# --- creditors, rules and packages --------------------------------------------------------

creditors = [
    {"id": 810001, "name": "岚川商业银行股份有限公司", "address": "岚川市城南区解放路100号",
     "legalPerson": "郑国华", "legalPersonPosition": "董事长", "legalPersonTel": "13900001101"},
    {"id": 810002, "name": "东川恒信消费金融有限公司", "address": "岚川市临溪区学院路58号恒信大厦",
     "legalPerson": "冯立群", "legalPersonPosition": "总经理", "legalPersonTel": "13900001102"},
    {"id": 810003, "name": "望海农村商业银行股份有限公司", "address": "望海市东港区望江路9号",
     "legalPerson": "罗建平", "legalPersonPosition": "董事长", "legalPersonTel": "13900001103"},
    {"id": 810004, "name": "岚川安和资产管理有限公司", "address": "岚川市江北区滨江路200号12楼",
     "legalPerson": "韩素梅", "legalPersonPosition": "执行董事", "legalPersonTel": "13900001104"},
    {"id": 810005, "name": "淮澄普惠小额贷款有限公司", "address": "平川市石桥区人民路36号",
     "legalPerson": "彭志远", "legalPersonPosition": "总经理", "legalPersonTel": "13900001105"},
]


def tiers(*rows):
    return [{"minNum": lo, "maxNum": hi, "amount": amount} for lo, hi, amount in rows]


rules = [
    {"id": 820001, "name": "标准补贴规则", "allowAgreeRepayment": True, "allowRepayment": True,
     "allowSettle": True,
     "agreementRuleDetailList": tiers((0.0, 10000.0, 30.0), (10000.0, 50000.0, 80.0),
                                      (50000.0, 1000000.0, 150.0)),
     "repaymentRuleDetailList": tiers((0.0, 10000.0, 50.0), (10000.0, 50000.0, 120.0),
                                      (50000.0, 1000000.0, 260.0)),
     "settleRuleDetailList": tiers((0.0, 10000.0, 100.0), (10000.0, 50000.0, 300.0),
                                   (50000.0, 1000000.0, 600.0))},
    {"id": 820002, "name": "还款结清补贴规则", "allowAgreeRepayment": False, "allowRepayment": True,
     "allowSettle": True, "agreementRuleDetailList": [],
     "repaymentRuleDetailList": tiers((0.0, 20000.0, 60.0), (20000.0, 1000000.0, 180.0)),
     "settleRuleDetailList": tiers((0.0, 20000.0, 150.0), (20000.0, 1000000.0, 450.5))},
    {"id": 820003, "name": "结清补贴规则", "allowAgreeRepayment": False, "allowRepayment": False,
     "allowSettle": True, "agreementRuleDetailList": [], "repaymentRuleDetailList": [],
     "settleRuleDetailList": tiers((0.0, 30000.0, 200.0), (30000.0, 1000000.0, 500.0))},
]
RULES = {r["id"]: r for r in rules}

packages = [
    {"id": 830001, "name": "岚川商行2023年第四期信用卡不良资产包", "creditorId": 810001, "ruleId": 820001},
    {"id": 830002, "name": "岚川商行2024年第一期个人消费贷资产包", "creditorId": 810001, "ruleId": 820001},
    {"id": 830003, "name": "恒信消金2024年第一期信用卡分期资产包", "creditorId": 810002, "ruleId": 820002},
    {"id": 830004, "name": "恒信消金2024年第二期现金贷资产包", "creditorId": 810002, "ruleId": 820002},
    {"id": 830005, "name": "望海农商行2023年小微经营贷资产包", "creditorId": 810003, "ruleId": 820003},
    {"id": 830006, "name": "安和资管2024年第一期综合债权资产包", "creditorId": 810004, "ruleId": 820001},
    {"id": 830007, "name": "淮澄普惠2024年第一期小额贷资产包", "creditorId": 810005, "ruleId": 820003},
]
PACKAGES_BY_ORG = {
    10001: [830001, 830001, 830002, 830003, 830004, 830005, 830006],
    10002: [830001, 830003, 830006],
    10003: [830007, 830005],
}
CREDITOR_OF = {p["id"]: p["creditorId"] for p in packages}
CREDITOR_NAME = {c["id"]: c["name"] for c in creditors}

# --- cases and orders ------------------------------------------------------------------------

START = dt.datetime(2024, 1, 5, 9, 0, 0)
END = dt.datetime(2024, 6, 10, 18, 0, 0)


def when(lo, hi):
    span = int((hi - lo).total_seconds())
    t = lo + dt.timedelta(seconds=rng.randrange(0, max(span, 1)))
    # Office hours, to the minute.
    return t.replace(hour=rng.randrange(8, 19), minute=rng.randrange(0, 60), second=0)


def before_end(t):
    # Later events land in the last weeks, not all on the last day.
    return t if t <= END else when(END - dt.timedelta(days=21), END)


def text(t):
    return t.strftime("%Y-%m-%d %H:%M:%S") if t else None


def amount():
    kind = rng.random()
    yuan = rng.choice((rng.randrange(30, 500) * 100, rng.randrange(500, 1800) * 100))
    if kind < 0.5:
        return float(yuan)  # a whole amount: 25000.0
    if kind < 0.8:
        return float(yuan + rng.randrange(1, 100))
    return round(yuan + rng.randrange(1, 100) + rng.randrange(1, 100) / 100, 2)


def tier_amount(rule, key, delegation):
    for t in rule[key]:
        if t["minNum"] <= delegation < t["maxNum"]:
            return t["amount"]
    return 0.0


def estimated_subsidy(rule, delegation):
    for key in ("settleRuleDetailList", "repaymentRuleDetailList", "agreementRuleDetailList"):
        if rule[key]:
            return tier_amount(rule, key, delegation)
    return 0.0


RECORD_TEXTS = (
    "已电话联系债务人，告知欠款情况，债务人表示近期收入不稳定，希望分期还款。",
    "债务人同意在月底前一次性结清，已约定还款账户。",
    "多次拨打电话未接通，已发送短信提醒，下周再次联系。",
    "已上门走访，债务人家属表示会转告，留下联系方式。",
    "债务人对欠款金额有异议，已向债权方核实还款明细。",
    "双方在调解员主持下达成分期还款意向，待签署协议。",
)

cases, orders, records, repayments = [], [], [], []
month_seq = {}


def case_no(t):
    key = t.strftime("%Y%m")
    month_seq[key] = month_seq.get(key, 20) + 1
    return f"LC{key}{month_seq[key]:04d}"


def weighted_area(org):
    areas, weights = zip(*JURISDICTIONS[org])
    return rng.choices(areas, weights)[0]


def add_case(org, status, mediator=None, mediation_status="random", reviewing=False):
    area = weighted_area(org)
    debtor = new_debtor(area)
    co_debtor = new_debtor(area) if rng.random() < 0.1 else None
    package = rng.choice(PACKAGES_BY_ORG[org])
    rule = RULES[next(p["ruleId"] for p in packages if p["id"] == package)]
    delegation = amount()

    if status == "0":
        offer = when(dt.datetime(2024, 5, 20), END)
    else:
        offer = when(START, dt.datetime(2024, 5, 25))
    receive = finish = recycle = None
    if status in ("1", "2", "3"):
        receive = offer + dt.timedelta(hours=rng.randrange(1, 120))
    if status == "2":
        finish = before_end(receive + dt.timedelta(days=rng.randrange(20, 90)))
    if status == "3":
        recycle = before_end(offer + dt.timedelta(days=rng.randrange(60, 120)))

    if mediation_status == "random":
        if status == "1":
            mediation_status = rng.choices((None, "381", "383", "385"), (45, 20, 20, 10))[0]
        elif status == "2":
            mediation_status = "391"
        elif status == "3":
            mediation_status = rng.choice((None, "385"))
        else:
            mediation_status = None

    estimated = estimated_subsidy(rule, delegation)
    received_subsidy, total_pay = 0.0, 0.0
    case_id = 510001 + len(cases)
    info = None
    if mediation_status in ("381", "383", "391", "392"):
        agreed = round(delegation * rng.choice((0.5, 0.6, 0.7, 0.8, 0.9)) / 100) * 100.0
        instalments = rng.choice((1, 1, 3, 6, 12))
        info = {
            "id": 840001 + len(repayments),
            "caseId": case_id,
            "repaymentCompanyName": CREDITOR_NAME[CREDITOR_OF[package]],
            "agreedRepaymentAmount": agreed,
            "repaymentMode": "1" if instalments == 1 else "2",
            "instalmentCount": instalments,
            "instalmentDate": 0 if instalments == 1 else rng.choice((5, 10, 15, 20, 25)),
            "agreedRepaymentDate": (receive + dt.timedelta(days=30 * instalments + 30)).date().isoformat(),
            "createTime": text(receive + dt.timedelta(days=rng.randrange(3, 15))),
            "records": [],
        }
        paid_count = {"381": 0, "383": rng.randrange(1, 4)}.get(mediation_status, instalments)
        per = round(agreed / instalments, 2)
        for i in range(min(paid_count, instalments)):
            pay = per if i < instalments - 1 else round(agreed - per * (instalments - 1), 2)
            day = before_end(receive + dt.timedelta(days=15 + 30 * i))
            info["records"].append({
                "repaymentAmount": pay,
                "repaymentDate": day.date().isoformat(),
                "paymentMode": rng.choice(("1", "1", "2", "3", "4")),
                "reviewStatus": "1" if mediation_status != "383" or i > 0 or rng.random() < 0.7 else "0",
                "createTime": text(day),
            })
        total_pay = round(sum(r["repaymentAmount"] for r in info["records"]), 2)
        info["remainingAmount"] = round(agreed - total_pay, 2)
        info["repaymentStatus"] = ("0" if not info["records"] else
                                   "2" if info["remainingAmount"] <= 0 else "1")
        repayments.append(info)
        if mediation_status in ("383", "391", "392"):
            received_subsidy = tier_amount(rule, "repaymentRuleDetailList", delegation)
        if mediation_status in ("391", "392"):
            received_subsidy = estimated
    remaining = 0.0 if mediation_status in ("391", "392") else round(delegation - total_pay, 2)

    cases.append({
        "id": case_id,
        "caseNo": case_no(offer),
        "assetPackageId": package,
        "debtorIds": [debtor["id"]] + ([co_debtor["id"]] if co_debtor else []),
        "areaId": area,
        "debtorDomicile": debtor["domicile"],
        "delegationAmount": delegation,
        "estimatedSubsidy": estimated,
        "subsidiesReceived": received_subsidy,
        "remainingMediationAmount": remaining,
        "totalPay": total_pay,
        "mediationStatus": mediation_status,
        "isReviewing": reviewing,
        "delegationEndTime": text(offer + dt.timedelta(days=120)),
        "createTime": text(offer - dt.timedelta(days=rng.randrange(1, 10))),
    })
    orders.append({
        "id": 610001 + len(orders),
        "caseId": case_id,
        "companyId": org,
        "status": status,
        "mediatorId": mediator,
        "offerTime": text(offer),
        "receiveTime": text(receive),
        "finishTime": text(finish),
        "recycleTime": text(recycle),
    })
    if status in ("1", "2") and (mediation_status or rng.random() < 0.5):
        records.append({
            "id": 850001 + len(records),
            "caseId": case_id,
            "companyId": org,
            "content": rng.choice(RECORD_TEXTS),
            "modifyUserId": mediator,
            "modifyTime": text(receive + dt.timedelta(days=rng.randrange(1, 10))),
        })
    return cases[-1]


def many(count, org, status, mediator=None, **kw):
    return [add_case(org, status, mediator, **kw) for _ in range(count)]


# Organisation 10001: the demo mediator's desk.
mine = many(114, 10001, "1", DEMO)
mine += many(4, 10001, "1", DEMO, mediation_status="392")
for c in rng.sample(mine[:114], 6):
    c["isReviewing"] = True
many(8, 10001, "1", LIJING)
many(5, 10001, "1", WANG)
many(1, 10001, "1", WANG, mediation_status="392")
many(3, 10001, "1", ZHAO)
many(25, 10001, "0")
many(10, 10001, "2", DEMO)
many(3, 10001, "2", WANG)
many(2, 10001, "2", LIJING)
many(8, 10001, "3", DEMO)
many(2, 10001, "3", WANG)
many(2, 10001, "3", LIJING)
# Organisation 10002, where the demo mediator is a member.
many(4, 10002, "1", DEMO)
many(2, 10002, "1", LIJING)
many(3, 10002, "0")
many(1, 10002, "2", DEMO)
many(1, 10002, "2", LIJING)
many(1, 10002, "3", DEMO)
# Organisation 10003, shared with nobody above.
many(2, 10003, "1", CHENYU)
many(1, 10003, "1", WUBO)
many(2, 10003, "0")

# The case numbers the demo notices name belong to the demo mediator.
for c, no in zip((c for c in mine if c["mediationStatus"] in ("381", "383")),
                 ("LC2024040009", "LC2024050017", "LC2024060001")):
    c["caseNo"] = no

# A few debtors owe in two cases.
for first, second in ((0, 40), (7, 90), (15, 120)):
    cases[second]["debtorIds"].append(cases[first]["debtorIds"][0])

out = {
    "creditors": creditors,
    "mediateRules": rules,
    "assetPackages": packages,
    "debtors": debtors,
    "cases": cases,
    "orders": orders,
    "mediateRecords": records,
    "repaymentInfos": repayments,
}
assert len({c["caseNo"] for c in cases}) == len(cases)
(HERE / "demo_cases.json").write_text(
    json.dumps(out, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
