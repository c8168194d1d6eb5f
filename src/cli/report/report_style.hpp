// The style sheet of the report page, for the screen at any width and for paper.
#pragma once

// Wide screens show the charts side by side; a phone scrolls the tables, not the page.
// On paper (A4 or Letter) every section after the first starts a page, no chart or short
// table is cut, long tables repeat their head and never cut a row, and everything reads
// in grey: the areas run dark to light and the lines differ in their dashes.
inline constexpr const char* report_style = R"(
:root { color-scheme: light; }
* { box-sizing: border-box; }
body { margin: 0 auto; max-width: 1240px; padding: 0 20px 40px; color: #111; background: #fff;
  font: 15px/1.45 "DejaVu Sans", "Liberation Sans", Arial, sans-serif; }
header { border-bottom: 3px solid #222; margin-bottom: 8px; }
h1 { font-size: 1.7em; margin: 16px 0 4px; }
h2 { font-size: 1.3em; margin: 28px 0 8px; border-bottom: 1px solid #555; }
.made { margin: 0 0 10px; color: #333; }
code { font-family: "DejaVu Sans Mono", monospace; font-size: .92em; overflow-wrap: anywhere; }
.charts { display: grid; grid-template-columns: repeat(auto-fit, minmax(min(100%, 540px), 1fr));
  gap: 18px; }
figure { margin: 0; }
figcaption { font-size: .9em; color: #333; }
svg { display: block; width: 100%; height: auto; }
svg text { font: 13px "DejaVu Sans", "Liberation Sans", Arial, sans-serif; fill: #111; }
svg .heading { font-size: 16px; font-weight: bold; }
svg .label { font-size: 13px; fill: #333; }
svg .grid line { stroke: #d4d4d4; stroke-width: 1; }
svg .tick, svg .axis { stroke: #222; stroke-width: 1.2; fill: none; }
svg .area { stroke: #fff; stroke-width: .6; }
svg .line { fill: none; stroke: #000; stroke-width: 2.2; }
svg .halo { fill: none; stroke: #fff; stroke-width: 5; stroke-opacity: .85; }
svg .zero { stroke: #000; stroke-width: 1.6; stroke-dasharray: 1 3; }
svg .zero-label { font-size: 12px; font-style: italic; }
.table-wrap { overflow-x: auto; margin: 0 0 18px; max-width: 100%; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; font-size: .92em; }
caption { text-align: left; font-weight: bold; padding: 4px 0; white-space: nowrap; }
th, td { padding: 2px 10px; border-bottom: 1px solid #ccc; white-space: nowrap; text-align: left; }
thead th { border-bottom: 2px solid #222; vertical-align: bottom; white-space: normal;
  max-width: 9em; }
.n { text-align: right; }
tfoot td, tfoot th { border-top: 2px solid #222; font-weight: bold; }
td.name { white-space: normal; overflow-wrap: anywhere; min-width: 8em; }
p { max-width: 60em; }
.conclusion { font-weight: bold; border-left: 4px solid #222; padding-left: 8px; }
@media (max-width: 600px) {
  body { padding: 0 10px 24px; font-size: 14px; }
  h1 { font-size: 1.35em; }
  th, td { padding: 2px 6px; }
}
/* A phone shows a chart at about half its size: its text is drawn larger to be read, the
   legend's a little less so that long names keep to their columns, and "Dollars" gives
   way to the tick labels, which say dollars themselves. */
@media screen and (max-width: 600px) {
  svg text, svg .label { font-size: 19px; }
  svg .heading { font-size: 22px; }
  svg .legend text { font-size: 15px; }
  svg .zero-label { font-size: 17px; }
  svg .y-label { display: none; }
}
@page { margin: 14mm 12mm; }
@media print {
  body { max-width: none; padding: 0; font-size: 9.5pt; }
  section + section { break-before: page; page-break-before: always; }
  h2 { margin-top: 0; break-after: avoid; page-break-after: avoid; }
  figure, .keep { break-inside: avoid; page-break-inside: avoid; }
  .charts { display: block; }
  figure { margin-bottom: 10mm; }
  .table-wrap { overflow: visible; }
  table { font-size: 8pt; }
  th, td { padding: 1px 6px; }
  thead { display: table-header-group; }
  tfoot { display: table-row-group; }
  tr { break-inside: avoid; page-break-inside: avoid; }
}
)";
