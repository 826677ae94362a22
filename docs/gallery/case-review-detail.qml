import QtQuick
// The review list with the newest review open in its panel.
CaseDesk { tab: 4; panel: "review" }
