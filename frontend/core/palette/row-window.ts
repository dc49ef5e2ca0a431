// Which of the palette's rows are in the page: the ones in view plus a margin above and below,
// and the active one wherever it is (aria-activedescendant must name an element that exists).
// Rows have one fixed height, so row i starts at pad + i × rowHeight in the list's scrolled content.

export interface RowGeometry {
  /** How many rows there are. */
  count: number;
  rowHeight: number;
  /** The list's padding above the first row (and below the last). */
  pad: number;
  /** The list's visible height, in px. */
  viewHeight: number;
}

/** The indices of the rows to render at scroll offset `scrollTop`, ascending; `active` is among them when it is a row. */
export function rowWindow({ count, rowHeight, pad, viewHeight }: RowGeometry, scrollTop: number, active: number, margin: number): number[] {
  if (count <= 0 || rowHeight <= 0) return [];
  const top = Math.max(0, scrollTop - pad);
  const first = Math.max(0, Math.floor(top / rowHeight) - margin);
  const last = Math.min(count - 1, Math.ceil((top + Math.max(0, viewHeight)) / rowHeight) - 1 + margin);
  const rows: number[] = [];
  if (active >= 0 && active < first) rows.push(active);
  for (let i = first; i <= last; i++) rows.push(i);
  if (active > last && active < count) rows.push(active);
  return rows;
}

/**
 * The scroll offset that brings row `index` into view with the list's padding around it, moving
 * as little as possible: the first row scrolls to the very top, the last to the very bottom.
 */
export function scrollToRow({ rowHeight, pad, viewHeight }: RowGeometry, scrollTop: number, index: number): number {
  const top = index * rowHeight;
  const bottom = top + rowHeight + 2 * pad;
  if (top < scrollTop || bottom - top > viewHeight) return top;
  if (bottom > scrollTop + viewHeight) return bottom - viewHeight;
  return scrollTop;
}
