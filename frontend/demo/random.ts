/**
 * Park–Miller minimal standard generator: state × 16807 mod (2³¹ − 1). With a fixed seed every load
 * draws the same sequence, so the sample curves look the same after a reload. The products stay below
 * 2⁴⁶, exact in doubles.
 */
export function parkMiller(seed = 7): () => number {
  let state = seed;
  return () => {
    state = (state * 16807) % 2147483647;
    return (state - 1) / 2147483646;
  };
}
