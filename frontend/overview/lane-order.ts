/** The project count of the lane title: at least two digits. */
export function laneCount(n: number): string {
  return String(n).padStart(2, "0");
}
