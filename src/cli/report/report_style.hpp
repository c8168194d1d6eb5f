// The style sheet of the report page, for the screen at any width and for paper.
#pragma once

// Wide screens show the charts side by side; a phone scrolls the tables, not the page, with
// the first column kept in view. Sizes are in rem, so the reader's own default size applies.
// On paper (A4 or Letter) sections run on where they fit, two charts go to a page, no chart
// or short table is cut, long tables repeat their head and never cut a row, and everything
// reads in grey: the areas step in lightness and the lines differ in their dashes. A dark
// style serves a reader whose browser asks for one; the charts' colours are its own. Chart
// text is drawn over a halo of the page's colour: a browser that darkens a light page by
// force (and leaves a text's fill dark in an SVG) still shows it, dark on its light halo.
inline constexpr const char* report_style = R"(
:root { color-scheme: light; --ink: #111; --soft: #333; --page: #fff; --rule: #ccc;
  --grid: #d4d4d4; --strong: #222; }
* { box-sizing: border-box; }
body { margin: 0 auto; max-width: 1240px; padding: 0 1.25rem 2.5rem; color: var(--ink);
  background: var(--page); font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif;
  font-size: 1rem; line-height: 1.45; }
header { border-bottom: 3px solid var(--strong); margin-bottom: .5rem; }
h1 { font-size: 1.7rem; margin: 1rem 0 .25rem; }
h2 { font-size: 1.3rem; margin: 1.75rem 0 .5rem; border-bottom: 1px solid var(--soft); }
.made, footer { margin: 0 0 .6rem; color: var(--soft); font-size: .9rem; }
footer { border-top: 1px solid var(--soft); margin-top: 2rem; padding-top: .4rem; }
code { font-family: "DejaVu Sans Mono", monospace; font-size: .92em; overflow-wrap: anywhere; }
a { color: inherit; }
.answers { display: grid; grid-template-columns: max-content 1fr; gap: .35rem 1.2rem;
  margin: .5rem 0 1rem; font-size: 1.05rem; }
.answers dt { font-weight: bold; }
.answers dd { margin: 0; }
.charts { display: grid; grid-template-columns: repeat(auto-fit, minmax(min(100%, 540px), 1fr));
  gap: 1.1rem; }
figure { margin: 0; }
figcaption { font-size: .9rem; color: var(--soft); }
svg { display: block; width: 100%; height: auto; }
svg text { font: 13px "DejaVu Sans", "Liberation Sans", Arial, sans-serif; fill: var(--ink);
  paint-order: stroke; stroke: var(--page); stroke-width: 3px; stroke-linejoin: round; }
svg .heading { font-size: 16px; font-weight: bold; }
svg .label { font-size: 13px; fill: var(--soft); }
svg .grid line { stroke: var(--grid); stroke-width: 1; }
svg .tick, svg .axis { stroke: var(--strong); stroke-width: 1.2; fill: none; }
svg .area { stroke: var(--page); stroke-width: .6; }
svg .line { fill: none; stroke: var(--ink); stroke-width: 2.2; }
svg .halo { fill: none; stroke: var(--page); stroke-width: 5; stroke-opacity: .85; }
svg .zero { stroke: var(--ink); stroke-width: 1.6; stroke-dasharray: 1 3; }
svg .zero-label { font-size: 12px; font-style: italic; }
svg .mark { stroke: var(--ink); stroke-width: 1.2; stroke-dasharray: 5 3; }
svg .mark-label, svg .end-label { font-size: 12px; font-weight: bold; }
.table-wrap { overflow-x: auto; margin: 0 0 1.1rem; max-width: 100%; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; font-size: .92rem; }
caption { text-align: left; font-weight: bold; padding: .25rem 0; white-space: nowrap; }
th, td { padding: .12rem .6rem; border-bottom: 1px solid var(--rule); white-space: nowrap;
  text-align: left; }
th[scope="row"] { font-weight: normal; position: sticky; left: 0; background: var(--page); }
thead th { border-bottom: 2px solid var(--strong); vertical-align: bottom; white-space: normal;
  max-width: 9em; }
.n { text-align: right; }
th.n[scope="row"] { text-align: right; }
tfoot td, tfoot th { border-top: 2px solid var(--strong); font-weight: bold; }
th.name { white-space: normal; overflow-wrap: anywhere; min-width: 8em; }
td.closing { font-style: italic; }
details { margin: 0 0 .6rem; }
summary { cursor: pointer; }
p { max-width: 60em; }
.conclusion { font-weight: bold; border-left: 4px solid var(--strong); padding-left: .5rem; }
@media screen and (prefers-color-scheme: dark) {
  :root { --ink: #ececec; --soft: #c4c4c4; --page: #16181c; --rule: #444; --grid: #3a3d44;
    --strong: #ddd; }
}
@media (max-width: 600px) {
  body { padding: 0 .6rem 1.5rem; }
  h1 { font-size: 1.35rem; }
  th, td { padding: .12rem .4rem; }
  .answers { grid-template-columns: 1fr; gap: 0 1rem; }
  .answers dd { margin-bottom: .4rem; }
}
/* A phone shows a chart at about half its size: its text is drawn larger to be read, the
   legend's a little less so that long names keep to their columns, and "Dollars" gives
   way to the tick labels, which say dollars themselves. */
@media screen and (max-width: 600px) {
  svg text, svg .label { font-size: 19px; }
  svg .heading { font-size: 22px; }
  svg .legend text { font-size: 16px; }
  svg .zero-label, svg .mark-label, svg .end-label { font-size: 16px; }
  svg .y-label { display: none; }
}
@media print {
  :root { --ink: #000; --soft: #222; --page: #fff; --rule: #bbb; --grid: #ccc; --strong: #000; }
  body { max-width: none; padding: 0; font-size: 9.5pt; }
  /* Paper is never darkened, and a stroked text would print as outlines, not text. */
  svg text { stroke: none; }
  h2 { margin-top: 5mm; break-after: avoid; page-break-after: avoid; }
  figure, .keep, .answers { break-inside: avoid; page-break-inside: avoid; }
  .charts { display: block; }
  figure { width: 72%; margin: 0 auto 3mm; }
  .table-wrap { overflow: visible; }
  table { font-size: 8pt; }
  th, td { padding: 1px 6px; }
  th[scope="row"] { position: static; }
  thead { display: table-header-group; }
  tfoot { display: table-row-group; }
  tr { break-inside: avoid; page-break-inside: avoid; }
  footer { display: none; }
}
)";
