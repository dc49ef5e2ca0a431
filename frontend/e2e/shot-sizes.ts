/** The themes and widths each page is pictured and checked at: light and dark, wide and narrow. */
export const SHOT_SIZES = [
  ["light", 1360],
  ["dark", 1360],
  ["light", 700],
  ["dark", 700],
] as const;
