import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback, useEffect, useRef, useState } from "react";
import { api, RequestError } from "../core/api";
import { refresh } from "../core/query";
import { readPendingUpgrade, writePendingUpgrade } from "./pending-upgrade";
import { boxState, followStep, GIVE_UP_MS, GIVE_UP_TEXT, pollInterval, readUpgradeStatus, statusPath, type UpgradeStatus } from "./upgrade-state";

export const upgradeKey = (connectionId: string) => ["update", connectionId] as const;

/**
 * Follows the server's upgrade: reads its status (asking for a check only when nothing is
 * followed), polls while one runs, adopts one started elsewhere, starts one, and gives up after
 * ten minutes without a change. The followed version survives a reload in session storage.
 */
export function useUpgrade(connectionId: string, updateAPI: boolean) {
  const client = useQueryClient();
  const key = upgradeKey(connectionId);
  const [pending, setPendingState] = useState(() => readPendingUpgrade(connectionId));
  const [starting, setStarting] = useState(false);
  const [error, setError] = useState("");
  const [abandoned, setAbandoned] = useState("");
  const pendingRef = useRef(pending);
  const abandonedRef = useRef(abandoned);
  useEffect(() => {
    pendingRef.current = pending;
    abandonedRef.current = abandoned;
  });

  const setPending = useCallback(
    (version: string) => {
      pendingRef.current = version;
      writePendingUpgrade(connectionId, version);
      setPendingState(version);
    },
    [connectionId],
  );

  const query = useQuery({
    queryKey: key,
    queryFn: async ({ signal }) => readUpgradeStatus(await api.get(statusPath(pendingRef.current), signal)),
    enabled: updateAPI && !starting,
    refetchOnMount: "always",
    retry: false,
    refetchInterval: (q) => pollInterval(pendingRef.current, q.state.data as UpgradeStatus | undefined, abandonedRef.current),
  });
  const status = query.data;
  const inputs = { pending, status, starting, abandoned };
  const step = followStep(inputs);
  const adoptTarget = step.kind === "adopt" ? step.target : "";

  useEffect(() => {
    if (step.kind === "finish") {
      setPending("");
      void refresh("settings");
    } else if (adoptTarget !== "") {
      setPending(adoptTarget);
    } else if (step.kind === "wait") {
      const timer = setTimeout(() => {
        setAbandoned(pendingRef.current);
        setPending("");
        setError(GIVE_UP_TEXT);
      }, GIVE_UP_MS);
      return () => clearTimeout(timer);
    }
    // The give-up timer starts afresh whenever the followed version, the status or a start changes.
  }, [step.kind, adoptTarget, pending, status, starting, setPending]);

  async function start() {
    const latest = status?.latest ?? "";
    if (latest === "") return;
    setError("");
    setAbandoned("");
    setStarting(true);
    setPending(latest);
    await client.cancelQueries({ queryKey: key });
    try {
      client.setQueryData(key, readUpgradeStatus(await api.post("/api/update", { version: latest })));
    } catch (err) {
      if (err instanceof RequestError && err.status === 0) client.removeQueries({ queryKey: key });
      else {
        setPending("");
        setError((err as Error).message);
      }
    } finally {
      setStarting(false);
    }
  }

  function check() {
    setError("");
    setAbandoned("");
    void query.refetch();
  }

  return { status, pending, starting, error, query, start, check, ...boxState(inputs) };
}
