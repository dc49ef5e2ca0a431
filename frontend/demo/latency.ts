/** Answers arrive after a random 120–280 ms, like a server nearby. */
export function randomLatency(): number {
  return 120 + Math.random() * 160;
}

export function wait(ms: number): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, ms));
}
