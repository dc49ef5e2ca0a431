/** The error of every failed server request; `message` is shown to the user unchanged. */
export class RequestError extends Error {
  override readonly name = "RequestError";
  /** HTTP status of the answer; 0 when not connected or the server was unreachable. */
  readonly status: number;

  constructor(message: string, status: number) {
    super(message);
    this.status = status;
  }
}

export function causeMessage(err: unknown): string {
  if (err instanceof Error) return err.message;
  return String(err);
}

/** True for the rejection of a fetch (or a wait) that its caller aborted. */
export function isAbort(err: unknown, signal?: AbortSignal): boolean {
  if (signal?.aborted) return true;
  return typeof err === "object" && err !== null && (err as { name?: unknown }).name === "AbortError";
}
