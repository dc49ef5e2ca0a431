// Cuts of outside text that never split a surrogate pair (half an emoji would draw as a box).

const isHigh = (code: number) => code >= 0xd800 && code <= 0xdbff;
const isLow = (code: number) => code >= 0xdc00 && code <= 0xdfff;

/** The first `n` characters. */
export function head(text: string, n: number): string {
  if (text.length <= n) return text;
  return text.slice(0, isHigh(text.charCodeAt(n - 1)) ? n - 1 : n);
}

/** The last `n` characters. */
export function tail(text: string, n: number): string {
  if (text.length <= n) return text;
  const start = text.length - n;
  return text.slice(isLow(text.charCodeAt(start)) ? start + 1 : start);
}
